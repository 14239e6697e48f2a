// Symbol placement on the real window: quick symbols, the placing mode with
// its automatic references and gates, the juxtaposition refusal, wires cut at
// the pins, and drops from the placement dialog's lists.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/broche.h"
#include "schematic/filbus.h"
#include "schematic/porte.h"
#include "schematic/symbole.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

namespace {

/// The dialogs as a placement test needs them: the symbol of a drag and the
/// automatic gate choice.
class DialoguesFactices final : public IDialoguesSymbole
{
public:
    void MontrerPlacement() override { Ouvertures.append(QStringLiteral("100")); }
    void MontrerBibliotheque(TChild& c) override { Ouvertures.append(QStringLiteral("135")), (void)c; }
    bool UseNumPorteAuto() const override { return PorteAuto; }
    const TSymbole* SymboleGlisse(const QString& ASource, int& ATaille) const override
    {
        ATaille = 2;
        return ASource == u"TDlg100.FLB" || ASource == u"TDlg100.LBC" ? Glisse : nullptr;
    }

    QStringList Ouvertures;
    bool PorteAuto = true;
    const TSymbole* Glisse = nullptr;
};

/// A resistor: pin 1 at the origin facing right, pin 2 1200 to the right
/// facing left, designator "R", value "10k".
std::unique_ptr<TSymbole> Resistance()
{
    return std::unique_ptr<TSymbole>(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
}

class Placement : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Options.Sym.Juxtaposition = true;
    }

    /// A new document at zoom 1 without scrolling: a pixel is 20 model units.
    std::unique_ptr<TChild> Ouvrir()
    {
        auto c = Creer(1, QStringLiteral("Schéma 0"));
        c->ChangerZoom(1, false, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        return c;
    }
    static QPoint Pixel(TPoint p) { return QPoint(p.X / 20, p.Y / 20); }
    static QWidget* Zone(TChild& c) { return c.SB->viewport(); }
    /// Moves to a model point and clicks there.
    static void Cliquer(TChild& c, TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Zone(c), Pixel(p));
        QTest::mouseClick(Zone(c), b, {}, Pixel(p));
    }
    static QStringList Noms(const TChild& c)
    {
        QStringList n;
        for (TAncetre* a : c.Sch->ListS)
            n.append(static_cast<TSymbole*>(a)->Champ[1].Text);
        return n;
    }
    static int NbCopies(const TChild& c)
    {
        int n = 0;
        while (c.GetAnnuler().Copie(n))
            ++n;
        return n;
    }
    /// A drop of the dialog's symbol at a pixel, as a drag from its list ends.
    static void Deposer(TChild& c, QPoint p, const QString& source = QStringLiteral("TDlg100.FLB"))
    {
        QMimeData donnees;
        donnees.setData(QString::fromLatin1(MimeSymboleGlisse), source.toUtf8());
        // The enter makes the area the drag's target; the drop goes there.
        QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(Zone(c), &entree);
        // Moves and drops come as the window sends them, in its coordinates.
        const QPoint f = Zone(c)->mapTo(Zone(c)->window(), p);
        QDragMoveEvent survol(f, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(Zone(c), &survol);
        QDropEvent depot(QPointF(f), Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(Zone(c), &depot);
    }

    DialoguesFactices Dialogues;
    TGardeService<IDialoguesSymbole*()> GardeDialogues{ServiceDialoguesSymbole(),
                                                       [this]() -> IDialoguesSymbole* { return &Dialogues; }};
};

TEST_F(Placement, BoutonRapideTrouveLeFichierSansCasseEtDemiTailleEnPetit)
{
    QDir(Dossiers.Racine()).mkpath(QStringLiteral("lib/Passifs"));
    const QString lib = Dossiers.Racine() + QStringLiteral("lib/");
    Resistance()->EcrireFichierDepuisSymbole(lib + QStringLiteral("Passifs/Res.XSY"));
    OptionDossier.DV_RepSym1 = lib;
    Options.Btn[1].Fichier = QStringLiteral("passifs\\RES");
    Options.TailleSymbole = 1;
    auto c = Ouvrir();

    QTest::keyClick(Zone(*c), Qt::Key_Escape);
    c->Btn_Taille(301);
    EXPECT_EQ(c->GetMode(), mSymboleNew);
    EXPECT_TRUE(c->GetValide());
    const TSymbole& g = c->GetSym0();
    ASSERT_EQ(g.LBr.Count(), 2);
    EXPECT_EQ(g.LBr.Broche(1)->Pos.X - g.LBr.Broche(0)->Pos.X, 600);  // half of 1200
    EXPECT_TRUE(Messages.Messages.empty());

    // The size button cycles 1, 2, 3 and back.
    for (int attendu : {2, 3, 1}) {
        c->Btn_Taille(312);
        EXPECT_EQ(Options.TailleSymbole, attendu);
    }
    EXPECT_THROW(c->Btn_Taille(313), ERangeError);
}

TEST_F(Placement, BoutonRapideRefuseUneEntreeHorsDuDossier)
{
    QDir(Dossiers.Racine()).mkpath(QStringLiteral("lib"));
    const QString lib = Dossiers.Racine() + QStringLiteral("lib/");
    Resistance()->EcrireFichierDepuisSymbole(Dossiers.Racine() + QStringLiteral("dehors.xsy"));
    OptionDossier.DV_RepSym1 = lib;
    auto c = Ouvrir();
    for (const QString& entree : {QStringLiteral("../dehors"), Dossiers.Racine() + QStringLiteral("dehors"),
                                  QStringLiteral("absent"), QStringLiteral("Passifs\\absent")}) {
        Options.Btn[2].Fichier = entree;
        Messages.Messages.clear();
        c->Btn_Taille(302);
        EXPECT_EQ(c->GetMode(), mNul) << entree.toStdString();
        ASSERT_EQ(Messages.Messages.size(), 1) << entree.toStdString();
        EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Ce fichier est introuvable")));
        // The path named as it is on this system, not with the entry's "\\".
        EXPECT_FALSE(Messages.Messages[0].Texte.contains(u'\\')) << Messages.Messages[0].Texte.toStdString();
    }
}

TEST_F(Placement, ReferencesLibresPuisTrouComble)
{
    auto c = Ouvrir();
    c->PlacerNewSymbole(*Resistance(), 2);
    for (int i = 0; i < 3; ++i)
        Cliquer(*c, TPoint(2000 + 3000 * i, 4000));
    EXPECT_EQ(Noms(*c), (QStringList{"R1", "R2", "R3"}));
    c->Sch->ListS.FreeDelete(1);
    Cliquer(*c, TPoint(2000, 8000));
    EXPECT_EQ(Noms(*c), (QStringList{"R1", "R3", "R2"}));
    EXPECT_EQ(c->GetMode(), mSymboleNew);

    // Undo takes the last one away.
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(Noms(*c), (QStringList{"R1", "R3"}));
}

TEST_F(Placement, PortesAutomatiquesRemplissentLeBoitier)
{
    auto u = Resistance();
    u->Divers.Designator = QStringLiteral("U");
    u->Champ[2].Text = QStringLiteral("7400");
    for (int i = 0; i < 4; ++i)
        u->LPo.Add(new TPorte());
    auto c = Ouvrir();
    c->PlacerNewSymbole(*u, 2);
    for (int i = 0; i < 5; ++i)
        Cliquer(*c, TPoint(2000 + 2000 * i, 4000));
    ASSERT_EQ(c->Sch->ListS.Count(), 5);
    const QList<std::pair<QString, int>> attendu{{"U1", 0}, {"U1", 1}, {"U1", 2}, {"U1", 3}, {"U2", 0}};
    for (int i = 0; i < 5; ++i) {
        const TSymbole* s = c->Sch->ListS.GetSymbole(i);
        EXPECT_EQ(s->Champ[1].Text, attendu[i].first) << i;
        EXPECT_EQ(s->Divers.PorteActive, attendu[i].second) << i;
    }

    // Without the automatic choice each copy takes a new number.
    Dialogues.PorteAuto = false;
    Cliquer(*c, TPoint(2000, 8000));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(5)->Champ[1].Text, QStringLiteral("U3"));
}

TEST_F(Placement, JuxtapositionRefuseeSansCopieEtRotationAvecCopie)
{
    auto c = Ouvrir();
    c->PlacerNewSymbole(*Resistance(), 2);
    Cliquer(*c, TPoint(4000, 4000));
    const int copies = NbCopies(*c);
    // Pin 1 of the ghost on pin 2 of the placed one.
    Cliquer(*c, TPoint(5200, 4000));
    EXPECT_EQ(c->Sch->ListS.Count(), 1);
    EXPECT_EQ(NbCopies(*c), copies);
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Juxtaposition du symbole"));

    // The right button turns the ghost and keeps a copy for undo.
    Cliquer(*c, TPoint(12000, 4000), Qt::RightButton);
    EXPECT_EQ(NbCopies(*c), copies + 1);
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Tourner un symbole"));
    const TSymbole& g = c->GetSym0();
    EXPECT_EQ(g.LBr.Broche(0)->Pos.X, g.LBr.Broche(1)->Pos.X);
    EXPECT_EQ(c->Sch->ListS.Count(), 1);
}

TEST_F(Placement, FilTraversantCoupeAuxBroches)
{
    auto c = Ouvrir();
    c->Sch->ListF.Add(new TFilBus(TPoint(2000, 4000), TPoint(9000, 4000), fil, 0));
    // Pin 1 on the left side, pin 2 on the right: they face each other.
    std::unique_ptr<TSymbole> r(NouveauSymboleGenere(0, TPoint(0, 0), 0, true));
    c->PlacerNewSymbole(*r, 2);
    Cliquer(*c, TPoint(4000, 4000));
    QList<std::pair<int, int>> morceaux;
    for (TAncetre* a : c->Sch->ListF) {
        const auto* f = static_cast<TFilBus*>(a);
        morceaux.append({std::min(f->A1.X, f->A2.X), std::max(f->A1.X, f->A2.X)});
    }
    std::sort(morceaux.begin(), morceaux.end());
    // The piece between the pins goes with the symbol over it.
    EXPECT_EQ(morceaux, (QList<std::pair<int, int>>{{2000, 4000}, {5200, 9000}}));
}

TEST_F(Placement, DepotNumeroteUneAlimentationClicNon)
{
    auto alim = std::make_unique<TSymbole>();
    alim->Origine = TPoint(0, 0);
    alim->Divers.Designator = QStringLiteral("V");
    alim->Champ[1].Text = QStringLiteral("VCC");
    alim->LBr.Add(new TBroche(QStringLiteral("1"), TPoint(0, 0), TPoint(0, 0), TPoint(0, 0), TGenreBroche::alim, haut,
                              QStringLiteral("VCC"), 300, neutre, eNone, tNone, prNone));
    ASSERT_TRUE(alim->IsAlim());
    auto c = Ouvrir();
    c->PlacerNewSymbole(*alim, 2);
    Cliquer(*c, TPoint(4000, 4000));
    EXPECT_EQ(Noms(*c), QStringList{"VCC"});

    QTest::keyClick(Zone(*c), Qt::Key_Escape);
    c->FirstDragDrop = true;
    Dialogues.Glisse = alim.get();
    Deposer(*c, Pixel(TPoint(8000, 4000)));
    EXPECT_EQ(Noms(*c), (QStringList{"VCC", "V1"}));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(1)->LBr.Broche(0)->Pos, TPoint(8000, 4000));
    EXPECT_FALSE(c->GetValide());
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Nouveau symbole"));

    // A drop from another source is refused.
    Deposer(*c, Pixel(TPoint(12000, 4000)), QStringLiteral("Autre"));
    EXPECT_EQ(c->Sch->ListS.Count(), 2);
}

TEST_F(Placement, ToucheNEtVirguleOuvrentLesDialogues)
{
    auto c = Ouvrir();
    QTest::keyClick(Zone(*c), Qt::Key_N);
    QTest::keyClick(Zone(*c), Qt::Key_Comma);
    EXPECT_EQ(Dialogues.Ouvertures, (QStringList{"100", "135"}));
    EXPECT_TRUE(c->FirstDragDrop);
}

}  // namespace
