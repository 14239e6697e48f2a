// Saves past a file-size limit (ulimit -f, limits.conf, a batch job), through
// the window. The system refuses the write and sends its signal, whose
// default action ends the process: the program, started as the desktop starts
// it (main() leaves the signal at its default), must still be there to say
// why, with the window, the work and the old file as they were. The same
// for Save As, which keeps the window on its own file.

#include "programme.h"

#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "support/echecsecriture.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace e2e;

// The ladder's first resistor and a rectangle that holds it alone (see
// test_integrite.cpp).
constexpr TPoint R1(2000, 2400);
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);

class TailleLimiteeTest : public EchelleTest
{
protected:
    TailleLimiteeTest() : EchelleTest(QStringLiteral("taillelimitee")) {}
};

TEST_F(TailleLimiteeTest, SauverEtSauverSousAuDelaDeLaLimite)
{
    TChild* c = Ouvrir(QStringLiteral("plan"));
    ASSERT_NE(c, nullptr);
    const QString doc = c->Sch->FileName;
    const QByteArray avant = Octets(doc);
    const QString titre = c->windowTitle();
    ASSERT_GT(avant.size(), 1024);

    // R1 moved 50 mm down with the block tool.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB701")));
    Rectangle(*c, CoinR1a, CoinR1b);
    TZone zone(*c);
    zone.Aller(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    zone.Clic(TPoint(CoinR1b.X, CoinR1b.Y + 5000));
    Touche(Qt::Key_Escape);
    ASSERT_TRUE(c->Dirty);
    Exterieur().Messages.clear();

    {
        TTailleLimitee limite(1024, false);
        ASSERT_TRUE(limite.Active());
        Touche(Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_EQ(Exterieur().Messages[0].Kind, mtError);
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(doc)) << Exterieur().Messages[0].Texte.toStdString();
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Exterieur().Messages[0].Texte.toStdString();
    ASSERT_EQ(Editeur(), c);
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Octets(doc), avant);
    EXPECT_EQ(QDir(Dossier).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.dv5")});

    // Save As elsewhere under the same limit: the window keeps its file.
    const QString cible = NouveauDossier(QStringLiteral("taillelimitee-cible"));
    const QString copie = cible + QStringLiteral("/copie.dv5");
    Exterieur().Messages.clear();
    Exterieur().Scripts.push_back([copie](QDialog& d) { ChoisirFichier(d, copie); });
    {
        TTailleLimitee limite(1024, false);
        ASSERT_TRUE(CliquerMenu(QStringLiteral("M04")));
    }
    ASSERT_EQ(Exterieur().Messages.size(), 1u) << Exterieur().Textes().join(u'|').toStdString();
    EXPECT_TRUE(Exterieur().Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Exterieur().Messages[0].Texte.toStdString();
    ASSERT_EQ(Editeur(), c);
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->windowTitle(), titre);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(QDir(cible).isEmpty());

    // Without the limit, Ctrl+S writes the window's own file.
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(c->Dirty);
    EXPECT_NE(Octets(doc), avant);
    EXPECT_TRUE(QDir(cible).isEmpty());
    TSchema relu;
    relu.FileName = doc;
    relu.LireFichier(false);
    bool deplace = false;
    for (int i = 0; i < relu.ListS.Count(); ++i)
        deplace |= relu.ListS.GetSymbole(i)->Origine == TPoint(R1.X, R1.Y + 5000);
    EXPECT_TRUE(deplace) << "the file holds the moved resistor";
}

}  // namespace
