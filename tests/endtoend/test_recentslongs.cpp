// A document at a path far longer than 150 characters, through the running
// program: opened with File > Open and closed, it is the first recent file,
// whole: the File menu shows its short form and opens it, the start page
// shows its path, its folder and its preview.

#include "programme.h"

#include "foundation/fichiers.h"
#include "foundation/option.h"
#include "generateurschema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

using namespace e2e;

TEST_F(ProgrammeTest, UnCheminLongResteEntierDansLesFichiersRecents)
{
    QString dossier = NouveauDossier(QStringLiteral("recents_longs"));
    // Typed into the file dialog key by key: plain letters only.
    for (const char* nom : {"un dossier de projets dont le nom est long", "la carte principale revision B",
                            "schemas et documents de fabrication", "etude de l'alimentation"})
        dossier += u'/' + QString::fromLatin1(nom);
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString doc = dossier + QStringLiteral("/alimentation a decoupage.dv5");
    ASSERT_GT(dossier.size(), 150);
    {
        auto s = GenererSchemaFeuillesA4(1, 2, 3);
        s->FileName = doc;
        s->EcrireFichier();
    }
    TChild* c = OuvrirParLeMenu(doc);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Sch->FileName, doc);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
    ASSERT_TRUE(Attendre([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Fenetre().Childs().isEmpty();
    }));

    EXPECT_EQ(Options.ListeDernierFichier[1], doc);
    EXPECT_EQ(Options.ListeDernierDossier[1], dossier + u'/');
    TMDI& m = Fenetre();
    EXPECT_EQ(m.MenuF[0]->text(), RaccourcirNomFichier(doc));
    EXPECT_TRUE(m.MenuF[0]->text().endsWith(QStringLiteral("/alimentation a decoupage.dv5")))
        << m.MenuF[0]->text().toStdString();
    EXPECT_EQ(m.LabelF[0]->text(), doc);
    EXPECT_EQ(m.LabelD[0]->text(), Options.ListeDernierDossier[1]);
    // The preview written at the close, on the start page.
    EXPECT_TRUE(m.ImAF[0]->isVisibleTo(&m));
    EXPECT_FALSE(m.ImAF[0]->pixmap().isNull());
    EXPECT_EQ(m.LabelFa[0]->text(), QStringLiteral("alimentation a decoupage"));
    Capturer(QStringLiteral("recents_longs"));

    // The File menu's entry opens it, with no box.
    const size_t messages = Exterieur().Messages.size();
    ASSERT_TRUE(CliquerMenu(QStringLiteral("MenuF1")));
    EXPECT_EQ(Exterieur().Messages.size(), messages) << Exterieur().Textes().join(u'|').toStdString();
    ASSERT_EQ(m.Childs().size(), 1);
    EXPECT_EQ(Editeur()->Sch->FileName, doc);
}

}  // namespace
