#pragma once

#include "dialogs/imprimante.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <memory>
#include <vector>

/// A printer of the tests: the paper, resolution and offsets it is given,
/// and jobs that each write a PDF file of their own into a folder (none
/// without a folder). Its orientation turns the paper as a real one does.
class TImprimanteEssai final : public IImprimante
{
public:
    QStringList Liste{QStringLiteral("Essai")};
    QString NomImprimante = QStringLiteral("Essai");
    QString Uri;
    /// False: the printer does not answer.
    bool Repond = true;
    int Resolution = 600;
    QPageSize Papier{QPageSize::A4};
    /// The printable area's corner within the paper, printer pixels.
    int DecalageX = 100;
    int DecalageY = 100;
    TPrinterOrientation Sens = poPortrait;
    bool AvecReglages = true;
    int Reglages = ChampCouleur;
    int NbCopies = 1;
    QString Dossier;
    /// The titles of the jobs and their files, in order.
    QStringList Travaux;
    QStringList Fichiers;
    int NbConfigurations = 0;
    bool ReponseConfiguration = true;

    QStringList Imprimantes() const override { return Liste; }
    QString Nom() const override { return NomImprimante; }

    /// The paper in printer pixels as it lies in the current orientation.
    QSize PapierPixels() const
    {
        const QSizeF mm = Papier.size(QPageSize::Millimeter);
        QSize s(qRound(mm.width() * Resolution / 25.4), qRound(mm.height() * Resolution / 25.4));
        if (Sens == poLandscape)
            s.transpose();
        return s;
    }

    bool Decalages(TDecalagesImprimante& d) const override
    {
        if (!Repond)
            return false;
        const QSize p = PapierPixels();
        d = TDecalagesImprimante{DecalageX, DecalageY, Resolution, p.width(), p.height(), Sens};
        return true;
    }
    QString UriPeripherique() const override { return Uri; }
    bool ChampsReglages(int& AChamps) const override
    {
        AChamps = Reglages;
        return AvecReglages;
    }
    int Copies() const override { return NbCopies; }
    TPrinterOrientation Orientation() const override { return Sens; }
    void SetOrientation(TPrinterOrientation AOrientation) override { Sens = AOrientation; }
    QSize TaillePage() const override
    {
        const QSize p = PapierPixels();
        return QSize(p.width() - 2 * DecalageX, p.height() - 2 * DecalageY);
    }

    QPagedPaintDevice* DebuterTravail(const QString& ATitre) override
    {
        if (Dossier.isEmpty())
            return nullptr;
        Travaux << ATitre;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        Fichiers << QDir(Dossier).filePath(
            QStringLiteral("travail-%1.pdf").arg(Fichiers.size() + 1, 2, 10, QLatin1Char('0')));
        p->setOutputFileName(Fichiers.last());
        p->setResolution(Resolution);
        p->setDocName(ATitre);
        p->setCreator(QStringLiteral("Dravolin"));
        const double mx = DecalageX * 72.0 / Resolution;
        const double my = DecalageY * 72.0 / Resolution;
        p->setPageLayout(QPageLayout(Papier, Sens == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(mx, my, mx, my), QPageLayout::Point));
        FPrinters.push_back(std::move(p));
        return FPrinters.back().get();
    }

    bool Configurer(QWidget*) override
    {
        ++NbConfigurations;
        return ReponseConfiguration;
    }

private:
    std::vector<std::unique_ptr<QPrinter>> FPrinters;
};
