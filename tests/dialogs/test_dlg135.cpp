// The library browser: the grid's cell table, the cache of parsed symbols,
// the switch between the single and the grid view, placing from a cell, and
// the symbol editor started on a file.

#include "dialogs/dlg100.h"
#include "dialogs/dlg135.h"

#include "editor/childessai.h"
#include "foundation/dossiers.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/symbole.h"

#include "support/legendes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

class Dlg135Test : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Lib = Dossiers.Racine() + QStringLiteral("D1/");
        QDir().mkpath(Lib + QStringLiteral("sub"));
        for (int i = 0; i < 12; ++i)
            Ecrire(Lib + QStringLiteral("sub/S%1.xsy").arg(i, 2, 10, QChar(u'0')));
        OptionDossier.DV_RepSym1 = Lib;
        CreerDlg135(nullptr);
        D = Dlg135Instance();
        // The editor reaches the browser through the symbol dialogs.
        CreerDialoguesSymbole(nullptr);
    }
    void TearDown() override
    {
        delete D;
        delete Dlg100Instance();
        ChildTest::TearDown();
    }
    static void Ecrire(const QString& chemin)
    {
        std::unique_ptr<TSymbole> s(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
        s->EcrireFichierDepuisSymbole(chemin);
    }
    template <class T>
    T* W(const char* nom)
    {
        T* w = D->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    /// Shows the browser with a preview exactly 500 pixels wide.
    void MontrerLarge()
    {
        D->show();
        auto* sbp = W<TScrollBoxPaint>("SBP");
        D->resize(D->width() + 500 - sbp->viewport()->width(), 600);
        QApplication::processEvents();
        ASSERT_EQ(sbp->viewport()->width(), 500);
    }

    QString Lib;
    TDlg135* D = nullptr;
    TGardeService<void(TChild&)> GardeMontrer{ServiceMontrerDlg135()};
    TGardeService<IDlg100*()> GardeDlg100{ServiceDlg100()};
    TGardeService<IDialoguesSymbole*()> GardeDialogues{ServiceDialoguesSymbole()};
};

TEST_F(Dlg135Test, TableDesCellules)
{
    MontrerLarge();
    ASSERT_EQ(D->ListeAffichee().size(), 12);
    EXPECT_EQ(D->GetModeVisu(), TDlg135::mvTous);
    auto* sbp = W<TScrollBoxPaint>("SBP");
    D->DessinerApercu();
    EXPECT_EQ(D->IndiceCellule(250, 130), 7);
    EXPECT_EQ(D->IndiceCellule(499, 0), 4);
    // Scrolled by 100 pixels (the range as a shorter preview would have it).
    sbp->verticalScrollBar()->setRange(0, 1000);
    sbp->verticalScrollBar()->setValue(100);
    EXPECT_EQ(D->IndiceCellule(250, 130), -1);
    W<QSpinBox>("SN1")->setValue(0);  // clamped to 1 by the control
    EXPECT_EQ(W<QSpinBox>("SN1")->value(), 1);
}

TEST_F(Dlg135Test, CacheParDateEtFichierAbimeIgnore)
{
    QFile f(Lib + QStringLiteral("sub/S05.xsy"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abime\n");
    f.close();
    MontrerLarge();
    D->DessinerApercu();
    const int lectures = D->NbLectures();
    EXPECT_GT(lectures, 0);
    D->DessinerApercu();
    EXPECT_EQ(D->NbLectures(), lectures);    // nothing read again
    EXPECT_TRUE(Messages.Messages.empty());  // the damaged cell stays empty, silently
    // A file written again is read again.
    Ecrire(Lib + QStringLiteral("sub/S05.xsy"));
    QFile::setPermissions(Lib + QStringLiteral("sub/S05.xsy"), QFile::permissions(Lib + QStringLiteral("sub/S05.xsy")));
    QFileInfo fi(Lib + QStringLiteral("sub/S05.xsy"));
    QFile g(fi.filePath());
    ASSERT_TRUE(g.open(QIODevice::ReadWrite));
    g.setFileTime(fi.lastModified().addSecs(10), QFileDevice::FileModificationTime);
    g.close();
    D->DessinerApercu();
    EXPECT_EQ(D->NbLectures(), lectures + 1);
}

TEST_F(Dlg135Test, FichierVueUnique_DossierGrille_ClicSurCellulePlace)
{
    auto c = Creer(1, QStringLiteral("Schéma 0"));
    bool vu = false;
    TGardeService<int(QDialog&)> modal(ServiceExecuteurModal(), [&](QDialog&) {
        vu = true;
        auto* flb = W<QListWidget>("FLB");
        QTest::mouseClick(flb->viewport(), Qt::LeftButton, {}, flb->visualItemRect(flb->item(3)).center());
        EXPECT_EQ(D->GetModeVisu(), TDlg135::mvUn);
        auto* dir = W<QListWidget>("LBDir");
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(dir->item(0)).center());
        EXPECT_EQ(D->GetModeVisu(), TDlg135::mvTous);
        QWidget* zone = W<TScrollBoxPaint>("SBP")->viewport();
        const int cellule = zone->width() / 5;
        // Beyond the last symbol nothing is placed.
        QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(cellule * 4 + 5, cellule * 2 + 5));
        EXPECT_EQ(D->result(), 0);
        QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(cellule + 5, 5));
        return D->result();
    });
    QTest::keyClick(c->SB->viewport(), Qt::Key_Comma);
    EXPECT_TRUE(vu);
    EXPECT_EQ(c->GetMode(), mSymboleNew);
    EXPECT_EQ(c->GetSym0().Divers.Fichier.Fichier, QStringLiteral("S01"));
}

TEST_F(Dlg135Test, OuvrirDansBrazimonteLanceLeProgrammeAvecLeFichier)
{
    const QString trace = Dossiers.Racine() + QStringLiteral("trace.txt");
    QFile script(Dossiers.Programme() + QStringLiteral("brazimonte"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(trace).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    MontrerLarge();
    auto* flb = W<QListWidget>("FLB");
    QTest::mouseClick(flb->viewport(), Qt::LeftButton, {}, flb->visualItemRect(flb->item(2)).center());
    TGardeService<QAction*(QMenu&, const QPoint&)> menu(ServiceExecuteurMenu(), [](QMenu& m, const QPoint&) {
        // A chosen entry runs as the real menu runs it.
        for (QAction* a : m.actions())
            if (a->objectName() == u"PPM1_Ouvrir") {
                EXPECT_EQ(a->text(), QStringLiteral("S02.xsy: Ouvrir dans Brazimonte"));
                a->trigger();
                return a;
            }
        return static_cast<QAction*>(nullptr);
    });
    QWidget* zone = W<TScrollBoxPaint>("SBP")->viewport();
    QTest::mouseClick(zone, Qt::RightButton, {}, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(trace).size() > 0; }, 5000));
    QFile t(trace);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(t.readAll()), Lib + QStringLiteral("sub/S02.xsy"));
}

// A right press on the folder list goes to the next library folder: its
// sub-folders are listed with none open, the files of the old one are gone,
// and the entry clicked next opens.
TEST_F(Dlg135Test, ClicDroitSurLesDossiersVideLesFichiers)
{
    const QString d2 = Dossiers.Racine() + QStringLiteral("D2/");
    QDir().mkpath(d2 + QStringLiteral("autre"));
    Ecrire(d2 + QStringLiteral("autre/T0.xsy"));
    OptionDossier.DV_RepSym2 = d2;
    MontrerLarge();
    auto* dir = W<QListWidget>("LBDir");
    auto* flb = W<QListWidget>("FLB");
    ASSERT_EQ(flb->count(), 12);
    QTest::mouseClick(dir->viewport(), Qt::RightButton, {}, dir->visualItemRect(dir->item(0)).center());
    EXPECT_EQ(W<QLabel>("LabDir1")->text(), d2);
    ASSERT_EQ(dir->count(), 1);
    EXPECT_EQ(dir->item(0)->text(), QStringLiteral("autre"));
    EXPECT_EQ(flb->count(), 0) << "the files of the folder left";
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(dir->item(0)).center());
    ASSERT_EQ(flb->count(), 1);
    EXPECT_EQ(flb->item(0)->text(), QStringLiteral("T0"));
    EXPECT_EQ(W<QLabel>("LabDir2")->text(), QStringLiteral("autre"));
}

// A search result names its library as the folder tab does: the shortened
// name of a folder of the shared data folder, the path of another, with the
// library's number.
TEST_F(Dlg135Test, ResultatNommeSaBibliotheque)
{
    const QString d1 = DossierDonneesCommunes() + QStringLiteral("sym_base/");
    const QString d2 = Dossiers.Racine() + QStringLiteral("autre/");
    QDir().mkpath(d1 + QStringLiteral("sub"));
    QDir().mkpath(d2 + QStringLiteral("sub"));
    Ecrire(d1 + QStringLiteral("sub/res1.xsy"));
    Ecrire(d2 + QStringLiteral("sub/res2.xsy"));
    OptionDossier.DV_RepSym1 = d1;
    OptionDossier.DV_RepSym2 = d2;
    D->show();
    W<QTabWidget>("JPP")->setCurrentIndex(1);
    for (const char* n : {"CBC1", "CBC2"})
        W<QCheckBox>(n)->setChecked(true);
    W<QLineEdit>("EditC")->setText(QStringLiteral("res"));
    QTest::mouseClick(W<QPushButton>("BitBtnC1"), Qt::LeftButton);
    auto* lbc = W<QListWidget>("LBC");
    ASSERT_EQ(lbc->count(), 2);
    const struct
    {
        int Ligne;
        QString Librairie, Dossier, Symbole;
    } cas[] = {{0, QStringLiteral("Base ( D1 )"), d1, QStringLiteral("res1")},
               {1, d2 + QStringLiteral(" ( D2 )"), d2, QStringLiteral("res2")}};
    for (const auto& c : cas) {
        QTest::mouseClick(lbc->viewport(), Qt::LeftButton, {}, lbc->visualItemRect(lbc->item(c.Ligne)).center());
        EXPECT_EQ(W<QLabel>("LabDir0")->text(), c.Librairie);
        EXPECT_EQ(W<QLabel>("LabDir1")->text(), c.Dossier);
        EXPECT_EQ(W<QLabel>("LabDir2")->text(), QStringLiteral("sub"));
        EXPECT_EQ(W<QLabel>("LabSym")->text(), c.Symbole);
    }
}

// Pictures of the grid and of the single view, written only when
// DRAVOLIN_CAPTURE names a folder (run under xvfb-run).
// A library folder whose name holds "&" shows it once on its page's tab.
TEST_F(Dlg135Test, DossierAvecEsperluetteSurSonOnglet)
{
    const QString dossier = DossierDonneesCommunes() + QStringLiteral("sym_R&D/");
    QDir().mkpath(dossier + QStringLiteral("sub"));
    Ecrire(dossier + QStringLiteral("sub/S00.xsy"));
    OptionDossier.DV_RepSym1 = dossier;
    D->show();
    QTest::mouseClick(W<QToolButton>("SB1"), Qt::LeftButton);
    EXPECT_EQ(essai::TexteOnglet(W<QTabWidget>("JPP")->tabBar(), 0).trimmed(), QStringLiteral("R&D ( D1 )"));
}

TEST_F(Dlg135Test, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    D->show();
    D->resize(900, 600);
    W<QCheckBox>("CBNumero")->setChecked(true);
    W<TScrollBoxPaint>("SBP")->Invalider();
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg135_grille.png")));
    auto* flb = W<QListWidget>("FLB");
    QTest::mouseClick(flb->viewport(), Qt::LeftButton, {}, flb->visualItemRect(flb->item(1)).center());
    QApplication::processEvents();
    EXPECT_TRUE(D->grab().save(dossier + QStringLiteral("/dlg135_un.png")));
}

}  // namespace
