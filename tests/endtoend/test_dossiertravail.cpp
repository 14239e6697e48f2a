// A document never saved has a name ("Schéma 1") and no folder. Nothing made
// after its name lands in the folder the program was started from (a source
// tree after ./run.sh, or a folder it cannot write), nor is taken from there:
// its files go to the schematics folder, as its save dialogs start there, or
// wait until the document has a file.

#include "programme.h"

#include "dialogs/dlg107.h"
#include "dialogs/dlg111.h"
#include "dialogs/dlg122.h"
#include "foundation/dossiers.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/schema.h"
#include "shell/apropos.h"
#include "support/dossiercourant.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

using namespace e2e;

void Clic(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

QStringList Contenu(const QString& ADossier)
{
    return QDir(ADossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

/// What the outside was asked to start or open, in one text.
QString Ouverts()
{
    QStringList l = Exterieur().Demarrages;
    for (const QUrl& u : Exterieur().Urls)
        l << u.toLocalFile();
    return l.join(u'\n');
}

/// One route of a never-saved document: the gesture, then what it must have
/// done (a failure message when it did not).
struct TRoute
{
    const char* Nom;
    std::function<void(const QString& ANom)> Geste;
    std::function<void(const QString& ANom)> Verifier;
};

// Every route that names a file after the document, taken on a new document
// with the working folder set to a folder of the test, which already holds
// files named as the document's would be. None writes there, none takes a
// file from there: the object list's text file goes to the schematics folder
// and the associated RTF file is looked for there; the netlists and the mail
// ask for the document's file first (Save As, in the schematics folder, here
// cancelled) and write nothing; the about box offers no document to zip; the
// symbols are not saved into a folder typed without its path.
TEST_F(ProgrammeTest, UnDocumentJamaisEnregistreNUtilisePasLeDossierDeTravail)
{
    const QString travail = NouveauDossier(QStringLiteral("dossier_de_travail"));
    const QString schemas = NouveauDossier(QStringLiteral("schemas_du_compte")) + u'/';
    const QString netlists = NouveauDossier(QStringLiteral("netlists_du_compte")) + u'/';
    const TOptionDossier reglages = OptionDossier;
    const auto remettre = qScopeGuard([&] {
        FermerTout();
        OptionDossier = reglages;
    });
    OptionDossier.DV_RepSch = schemas;
    OptionDossier.MK_RepNet = netlists;
    TDossierCourant dansTravail(travail);

    TChild* c = NouveauDocument();
    ASSERT_NE(c, nullptr);
    const QString nom = c->Sch->FileName;
    ASSERT_FALSE(nom.contains(u'/')) << nom.toStdString();
    // A file of the document's bare name and its RTF file, in the working
    // folder: a route that resolves the bare name finds them.
    ASSERT_TRUE(EcrireOctets(travail + u'/' + nom, "pas un document\r\n"));
    ASSERT_TRUE(EcrireOctets(travail + u'/' + nom + QStringLiteral(".rtf"), "{\\rtf1 dossier de travail}"));
    // And a folder of the name a user types for the symbols' folder.
    ASSERT_TRUE(QDir(travail).mkdir(QStringLiteral("symboles")));
    const QStringList plantes = Contenu(travail);

    // Save As, started in the schematics folder, cancelled.
    const auto sauverSousAnnule = [&](const QString&) {
        Exterieur().Scripts.push_back([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(f, nullptr) << d.metaObject()->className();
            EXPECT_EQ(f->directory().absolutePath(), QDir::cleanPath(schemas));
            QTest::keyClick(&d, Qt::Key_Escape);
        });
    };
    const auto rienEcrit = [&](const QString&) {
        EXPECT_TRUE(Exterieur().Scripts.empty()) << "no Save As";
        EXPECT_EQ(Contenu(schemas), QStringList());
        EXPECT_EQ(Contenu(netlists), QStringList());
        EXPECT_TRUE(c->GetNewFile());
    };
    const auto netlist = [&](const char* AElement) {
        return TRoute{AElement,
                      [&, AElement](const QString& n) {
                          sauverSousAnnule(n);
                          EXPECT_TRUE(Cliquer(QString::fromLatin1(AElement)));
                      },
                      rienEcrit};
    };

    const TRoute routes[] = {
        // F8, then its TXT button and OK, the text editor asked to show it.
        {"liste des objets, TXT",
         [&](const QString&) {
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TDlg107&>(d);
                 Clic(dlg.SB2);
                 Clic(dlg.BitBtn1);
             });
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TDlg111&>(d);
                 EXPECT_TRUE(dlg.CB2->isChecked());
                 Clic(dlg.BitBtn1);
             });
             Touche(Qt::Key_F8);
         },
         [&](const QString& n) {
             const QString txt = schemas + n + QStringLiteral(".txt");
             EXPECT_TRUE(QFileInfo(txt).isFile()) << Contenu(schemas).join(u' ').toStdString();
             EXPECT_TRUE(Ouverts().contains(txt)) << Ouverts().toStdString();
             EXPECT_EQ(Exterieur().Textes(), QStringList());
         }},
        // From the window's items (a user puts it on a bar): the one in the
        // working folder is not opened; the one beside where the document's
        // files go is.
        {"fichier RTF associé",
         [&](const QString& n) {
             ASSERT_TRUE(EcrireOctets(schemas + n + QStringLiteral(".rtf"), "{\\rtf1 schemas}"));
             QAction* a = Fenetre().Element(QStringLiteral("M950"));
             ASSERT_NE(a, nullptr);
             a->trigger();
         },
         [&](const QString& n) {
             ASSERT_EQ(Exterieur().Urls.size(), 1u) << Exterieur().Textes().join(u' ').toStdString();
             EXPECT_EQ(Exterieur().Urls[0].toLocalFile(), schemas + n + QStringLiteral(".rtf"));
             QFile::remove(schemas + n + QStringLiteral(".rtf"));
         }},
        // The support zip offers the active document only when it has a file.
        {"à propos, document du ZIP",
         [&](const QString&) {
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TDlgInfo&>(d);
                 auto* cb = dlg.findChild<QCheckBox*>(QStringLiteral("CBFichier"));
                 ASSERT_NE(cb, nullptr);
                 EXPECT_FALSE(cb->isEnabled()) << cb->text().toStdString();
                 QTest::keyClick(&d, Qt::Key_Escape);
             });
             EXPECT_TRUE(Cliquer(QStringLiteral("ComAPropos")));
         },
         [&](const QString&) { EXPECT_TRUE(Exterieur().Scripts.empty()); }},
        // "Modifier le schéma", its symbols saved into a folder typed without
        // its path: refused as a folder that does not exist.
        {"symboles sauvés dans un dossier sans chemin",
         [&](const QString&) {
             Exterieur().Scripts.push_back([](QDialog& d) {
                 auto& dlg = dynamic_cast<TDlg122&>(d);
                 const auto pages = dlg.TV->findItems(QStringLiteral("Symbole"), Qt::MatchExactly | Qt::MatchRecursive);
                 ASSERT_FALSE(pages.isEmpty());
                 QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {},
                                   dlg.TV->visualItemRect(pages.first()).center());
                 dlg.Edit1->setFocus();
                 dlg.Edit1->selectAll();
                 QTest::keyClicks(dlg.Edit1, QStringLiteral("symboles"));
                 Clic(dlg.BtnSauver);
                 Clic(dlg.BtnAnnuler);
             });
             EXPECT_TRUE(Cliquer(QStringLiteral("M344")));
         },
         [&](const QString&) {
             EXPECT_EQ(Exterieur().Textes(), QStringList{QStringLiteral("symboles/: Dossier inexistant")});
         }},
        netlist("M460"),     // "Créer un fichier CIR ( Simulation )"
        netlist("M450"),     // "Créer une netlist - Format TRA"
        netlist("dxBB455"),  // "Créer une netlist - Format Calay"
        netlist("M440"),     // "Transfert vers Melkaris"
        netlist("M470"),     // "Transfert vers Ostrune"
        {"envoyer par mail",
         [&](const QString& n) {
             sauverSousAnnule(n);
             EXPECT_TRUE(Cliquer(QStringLiteral("ComEnvoyer")));
         },
         [&](const QString& n) {
             rienEcrit(n);
             EXPECT_EQ(Ouverts(), QString());
         }},
    };
    for (const TRoute& r : routes) {
        SCOPED_TRACE(r.Nom);
        Exterieur().Vider();
        r.Geste(nom);
        r.Verifier(nom);
        EXPECT_EQ(Contenu(travail), plantes);
        EXPECT_EQ(Contenu(travail + QStringLiteral("/symboles")), QStringList());
        // What a route left goes, so that each route gets its own verdict.
        Exterieur().Scripts.clear();
        QFile::remove(schemas + nom + QStringLiteral(".txt"));
        for (const QString& f : Contenu(travail))
            if (!plantes.contains(f))
                QFile::remove(travail + u'/' + f);
        for (const QString& f : Contenu(travail + QStringLiteral("/symboles")))
            QFile::remove(travail + QStringLiteral("/symboles/") + f);
    }
}

}  // namespace
