// Documents at paths the options file must keep as they are, through the
// running program: one far longer than 150 characters, others under folders
// and with names in letters that Windows-1252 lacks. Opened with File > Open
// and closed, each is the first recent file, whole: the File menu shows its
// short form and opens it, the start page shows its path, its folder and its
// preview; and so again once the options went through their file, as the
// next start finds them.

#include "programme.h"

#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "generateurschema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace e2e;

/// A path typed into the file dialog's name field key by key, each key with
/// the character a keyboard layout for the path's letters gives it, then
/// Return.
void TaperChemin(QDialog& ADialogue, const QString& AChemin)
{
    auto* nom = ADialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nom, nullptr);
    nom->setFocus();
    nom->clear();
    for (const QChar c : AChemin)
        QTest::sendKeyEvent(QTest::Click, nom, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    EXPECT_EQ(nom->text(), AChemin);
    // The name completion's list would take the Return.
    while (QWidget* liste = QApplication::activePopupWidget())
        liste->hide();
    QTest::keyClick(nom, Qt::Key_Return);
}

/// The document's preview, caption and recent entries as the start page and
/// the File menu show them.
void VerifierPageDeDepart(const QString& ADoc, const QString& ADossier)
{
    EXPECT_EQ(Options.ListeDernierFichier[1], ADoc);
    EXPECT_EQ(Options.ListeDernierDossier[1], ADossier + u'/');
    TMDI& m = Fenetre();
    EXPECT_EQ(m.MenuF[0]->text(), RaccourcirNomFichier(ADoc));
    EXPECT_TRUE(m.MenuF[0]->text().endsWith(u'/' + QFileInfo(ADoc).fileName())) << m.MenuF[0]->text().toStdString();
    EXPECT_EQ(m.LabelF[0]->text(), ADoc);
    EXPECT_EQ(m.LabelD[0]->text(), ADossier + u'/');
    EXPECT_TRUE(m.ImAF[0]->isVisibleTo(&m));
    EXPECT_FALSE(m.ImAF[0]->pixmap().isNull());
    EXPECT_EQ(m.LabelFa[0]->text(), QFileInfo(ADoc).completeBaseName());
}

TEST_F(ProgrammeTest, UnCheminLongOuHorsDeWindows1252ResteEntierDansLesFichiersRecents)
{
    QString longue = NouveauDossier(QStringLiteral("recents_longs"));
    for (const char* nom : {"un dossier de projets dont le nom est long", "la carte principale revision B",
                            "schemas et documents de fabrication", "etude de l'alimentation"})
        longue += u'/' + QString::fromLatin1(nom);
    ASSERT_GT(longue.size(), 150);
    const QString autres = NouveauDossier(QStringLiteral("recents_alphabets"));
    const struct
    {
        const char* Cas;
        QString Dossier;
        QString Nom;
    } cas[] = {
        {"long", longue, QStringLiteral("alimentation a decoupage")},
        {"cyrillic folders", autres + QStringLiteral("/Проекты/плата"), QStringLiteral("carte")},
        {"Latin-2 folder, Greek name", autres + QStringLiteral("/Projet_ő"), QStringLiteral("Ελλάδα")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        ASSERT_TRUE(QDir().mkpath(c.Dossier));
        const QString doc = c.Dossier + u'/' + c.Nom + QStringLiteral(".dv5");
        {
            auto s = GenererSchemaFeuillesA4(1, 2, 3);
            s->FileName = doc;
            s->EcrireFichier();
        }
        Exterieur().Scripts.push_back([doc](QDialog& d) { TaperChemin(d, doc); });
        ASSERT_TRUE(Cliquer(QStringLiteral("ComFichierOuvrir")));
        ASSERT_NE(Editeur(), nullptr);
        ASSERT_EQ(Editeur()->Sch->FileName, doc);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
        ASSERT_TRUE(Attendre([] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return Fenetre().Childs().isEmpty();
        }));
        // The preview written at the close, on the start page.
        VerifierPageDeDepart(doc, c.Dossier);
        Capturer(QStringLiteral("recents_") + QString::fromLatin1(c.Cas).replace(u' ', u'_'));

        // The options as the next start finds them: written as the end of
        // the program writes them, read as its start reads them.
        SauverOptions();
        Options = OptionsDefaut;
        ChargerOptions();
        Fenetre().ShowItems(false);
        Fenetre().ApercuFichier_LireImageApercu();
        VerifierPageDeDepart(doc, c.Dossier);

        // The File menu's entry opens it, with no box.
        const size_t messages = Exterieur().Messages.size();
        ASSERT_TRUE(CliquerMenu(QStringLiteral("MenuF1")));
        EXPECT_EQ(Exterieur().Messages.size(), messages) << Exterieur().Textes().join(u'|').toStdString();
        ASSERT_EQ(Fenetre().Childs().size(), 1);
        EXPECT_EQ(Editeur()->Sch->FileName, doc);
        FermerTout();
    }
}

}  // namespace
