// What leaves the program, through the window: the print dialog writes a PDF
// (no printer here) and hands it to the e-mail dialog, which sends it to a
// loopback SMTP sink; the parts list of "Editer tous les symboles" is saved
// as CSV and as a spreadsheet.

#include "programme.h"

#include "dialogs/dlg114.h"
#include "dialogs/dlg118.h"
#include "foundation/ui/saisienombre.h"
#include "generateurschema.h"
#include "shell/courrielessai.h"
#include "shell/dlgenvoimail.h"
#include "support/lecturezip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

namespace {

using namespace e2e;

TChild* OuvrirGenere(const QString& ADossier, int AFeuilles)
{
    const QString doc = ADossier + QStringLiteral("/plan.dv5");
    {
        auto s = GenererSchemaFeuillesA4(AFeuilles, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
    }
    Exterieur().Scripts.push_back([doc](QDialog& d) { ChoisirFichier(d, doc); });
    if (!Cliquer(QStringLiteral("ComFichierOuvrir")))
        return nullptr;
    return Editeur();
}

void Clic(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(10, b->width() / 2), b->height() / 2));
}

/// A text of pdfinfo's report.
QString InfoPdf(const QString& AFichier, const QString& ACle)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {AFichier});
    if (!p.waitForFinished(30000))
        return {};
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(ACle + u':'))
            return l.mid(ACle.size() + 1).trimmed();
    return {};
}

/// The e-mail dialog's script: sender and recipient typed, SMTP chosen with
/// the sink's address and port, "Envoyer" pressed; the report it shows is
/// kept in ABilan and the dialog closed.
TExterieur::TScript EnvoiAuPuits(int APort, QString& ABilan, const QString& ACapture)
{
    return [APort, &ABilan, ACapture](QDialog& d) {
        auto& dlg = dynamic_cast<TDlgEnvoiMail&>(d);
        const auto taper = [](QLineEdit* e, const QString& t) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, t);
        };
        taper(dlg.Edit0a, QStringLiteral("Jean"));
        taper(dlg.Edit0b, QStringLiteral("jean@exemple.fr"));
        taper(dlg.Edit1, QStringLiteral("atelier@exemple.fr"));
        dlg.CBox->setFocus();
        while (dlg.CBox->currentText() != u"SMTP" && dlg.CBox->currentIndex() + 1 < dlg.CBox->count())
            QTest::keyClick(dlg.CBox, Qt::Key_Down);
        ASSERT_EQ(dlg.CBox->currentText(), u"SMTP");
        taper(dlg.Edit03, QStringLiteral("127.0.0.1"));
        taper(dlg.SNPort->E, QString::number(APort));
        Clic(dlg.BitBtn4);
        Attendre([&] { return dlg.LabBilan->text() != u"Envoi du mail en cours..."; }, 30000);
        ABilan = dlg.LabBilan->text();
        Capturer(ACapture, &d);
        Clic(dlg.BitBtn1);
    };
}

/// The attachment of that name in a message the sink received.
QByteArray PieceJointe(const QJsonObject& AData, const QString& ANom)
{
    for (const QJsonValue& p : AData.value(QStringLiteral("parties")).toArray())
        if (p.toObject().value(QStringLiteral("fichier")).toString() == ANom)
            return QByteArray::fromBase64(p.toObject().value(QStringLiteral("donnees")).toString().toLatin1());
    return {};
}

TEST_F(ProgrammeTest, PdfParLImpressionPuisCourrielAuPuits)
{
    const QString dossier = NouveauDossier(QStringLiteral("pdf"));
    TChild* c = OuvrirGenere(dossier, 2);
    ASSERT_NE(c, nullptr);
    TPuitsSMTP puits({});
    ASSERT_GT(puits.Port(), 0);
    const QString pdf = dossier + QStringLiteral("/Plan.pdf");

    // The print dialog: "send by e-mail" ticked, then the PDF button; the
    // save dialog gets the file name, the e-mail dialog goes by SMTP to the
    // sink, then both dialogs are closed.
    QString bilan;
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg114&>(d);
        Capturer(QStringLiteral("imprimer"), &d);
        Clic(dlg.CB12);
        ASSERT_TRUE(dlg.CB12->isChecked());
        Clic(dlg.BtnPDF);
        Clic(dlg.BitBtn2);
    });
    Exterieur().Scripts.push_back([pdf](QDialog& d) {
        ASSERT_NE(qobject_cast<QFileDialog*>(&d), nullptr);
        ChoisirFichier(d, pdf);
    });
    Exterieur().Scripts.push_back(EnvoiAuPuits(puits.Port(), bilan, QStringLiteral("courriel")));
    ASSERT_TRUE(Cliquer(QStringLiteral("M12")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_TRUE(Exterieur().Textes().isEmpty()) << Exterieur().Textes().join(u'|').toStdString();

    ASSERT_TRUE(QFileInfo(pdf).isFile());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        << "pdfinfo is missing (scripts/install-deps.sh installs it): the PDF was not examined";
    // The dialog prints the visible sheet unless told otherwise.
    EXPECT_EQ(InfoPdf(pdf, QStringLiteral("Pages")), u"1");
    EXPECT_TRUE(InfoPdf(pdf, QStringLiteral("Author")).startsWith(QStringLiteral("Dravolin ")));

    EXPECT_EQ(bilan, u"Mail envoyé avec succès");
    const QList<QJsonObject> data = puits.Evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QJsonArray parties = data[0].value(QStringLiteral("parties")).toArray();
    bool archive = false;
    for (const QJsonValue& p : parties)
        archive = archive || p.toObject().value(QStringLiteral("fichier")).toString() == u"Plan.zip";
    EXPECT_TRUE(archive) << QJsonDocument(data[0]).toJson().toStdString();
}

TEST_F(ProgrammeTest, ListeDesPiecesEnCsvEtEnTableur)
{
    const QString dossier = NouveauDossier(QStringLiteral("liste"));
    TChild* c = OuvrirGenere(dossier, 1);
    ASSERT_NE(c, nullptr);
    const QString csv = dossier + QStringLiteral("/liste.csv");
    const QString xlsx = dossier + QStringLiteral("/liste.xlsx");

    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg118&>(d);
        QTreeWidgetItem* liste = dlg.TV->topLevelItem(1);
        ASSERT_NE(liste, nullptr);
        QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(liste).center());
        Capturer(QStringLiteral("liste"), &d);
        Clic(dlg.BitBtn8);
        Clic(dlg.BitBtn9);
        Clic(dlg.BitBtn2);
    });
    Exterieur().Scripts.push_back([csv](QDialog& d) { ChoisirFichier(d, csv); });
    Exterieur().Scripts.push_back([xlsx](QDialog& d) { ChoisirFichier(d, xlsx); });
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M350")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_TRUE(Exterieur().Textes().isEmpty()) << Exterieur().Textes().join(u'|').toStdString();

    // Six resistors, grouped by value: one line per value.
    const QByteArray lignes = Octets(csv);
    EXPECT_EQ(lignes.count("\r\n"), 6) << lignes.constData();
    EXPECT_TRUE(lignes.contains("4k7")) << lignes.constData();

    const QByteArray tableur = Octets(xlsx);
    ASSERT_TRUE(tableur.startsWith("PK")) << "a zip archive";
    std::vector<TEntreeZip> feuilles;
    QString raison;
    ASSERT_TRUE(LireArchiveZip(xlsx, feuilles, raison)) << raison.toStdString();
    EXPECT_TRUE(std::any_of(feuilles.begin(), feuilles.end(), [](const TEntreeZip& e) {
        return e.Contenu.contains("4k7");
    })) << "the values in the workbook";
    // Cancel: the document stays as it was.
    EXPECT_FALSE(c->Dirty);
}

// File > "Envoyer par mail" on a changed document: it is saved first, and
// the archive the sink receives holds the document as saved.
TEST_F(ProgrammeTest, DocumentEnvoyeParLeMenuFichier)
{
    const QString dossier = NouveauDossier(QStringLiteral("envoi"));
    TChild* c = OuvrirGenere(dossier, 1);
    ASSERT_NE(c, nullptr);
    const QString doc = c->Sch->FileName;
    // A change first: every symbol's name hidden ("Cacher tous").
    ASSERT_TRUE(Cliquer(QStringLiteral("M312")));
    ASSERT_TRUE(c->Dirty);
    const QByteArray avant = Octets(doc);

    TPuitsSMTP puits({});
    ASSERT_GT(puits.Port(), 0);
    QString bilan;
    Exterieur().Scripts.push_back(EnvoiAuPuits(puits.Port(), bilan, QStringLiteral("courriel_document")));
    ASSERT_TRUE(CliquerMenu(QStringLiteral("ComEnvoyer")));
    EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_TRUE(Exterieur().Textes().isEmpty()) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_FALSE(c->Dirty) << "saved before it is sent";
    const QByteArray sauve = Octets(doc);
    EXPECT_NE(sauve, avant);

    EXPECT_EQ(bilan, u"Mail envoyé avec succès");
    const QList<QJsonObject> data = puits.Evenements(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 1);
    const QByteArray archive = PieceJointe(data[0], QStringLiteral("plan.zip"));
    ASSERT_TRUE(archive.startsWith("PK")) << QJsonDocument(data[0]).toJson().toStdString();
    const QString recu = dossier + QStringLiteral("/recu.zip");
    ASSERT_TRUE(EcrireOctets(recu, archive));
    std::vector<TEntreeZip> entrees;
    QString raison;
    ASSERT_TRUE(LireArchiveZip(recu, entrees, raison)) << raison.toStdString();
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_EQ(entrees[0].Nom, u"plan.dv5");
    EXPECT_TRUE(entrees[0].Contenu == sauve) << "the document sent is the one saved";
}

}  // namespace
