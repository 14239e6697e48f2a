// The modify mode driven as a user does: the tool chosen by its tag, the
// mouse moved and clicked in the drawing area. The dialogs are recording
// stand-ins installed in the window's dialog services, so these tests check
// which object the mode picks, what it hands to which dialog and what it
// does afterwards; the real dialogs are driven in the dialogs' tests.

#include "childessai.h"

#include "editor/annuler.h"
#include "editor/dialoguesmodifier.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/genrespecial.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"
#include "support/ouvreurenregistreur.h"

#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QTextEdit>

namespace {

/// The program cursors the mode uses, made recognisable by their hot spot
/// (x = the index).
constexpr int IndexCurseurs[] = {9, 10, 16, 18, 22, 28, 34, 38, 39, 42, 43, 53, 56, 59, 64, 65};

class Modifier : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        QPixmap image(64, 64);
        image.fill(Qt::black);
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(image, i, 0));
        C = Creer(1, Chemin(QStringLiteral("modifier.dv5")));
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        Installer();
    }
    void TearDown() override
    {
        C.reset();
        for (int i : IndexCurseurs)
            DefinirCurseurProgramme(i, QCursor(Qt::ArrowCursor));
        ChildTest::TearDown();
    }

    /// Recording dialogs: each call is written to Appels and answered Reponse.
    void Installer()
    {
        ServiceModifierTexte().Installer([this](TChild&, TTexte& t, TDlgActionMode m) {
            Appels << QStringLiteral("texte %1 %2").arg(t.Text[0]).arg(int(m));
            return Reponse;
        });
        ServiceModifierZoneTexte().Installer([this](TChild&, TZoneTexte& z) {
            Appels << QStringLiteral("zone ") + z.Line.value(0);
            return Reponse;
        });
        ServiceModifierNote().Installer([this](TChild&, TZoneNote& n, QPoint) {
            Appels << QStringLiteral("note ") + n.Line.value(0);
            if (Reponse)
                n.Note.Titre.Text = QStringLiteral("modifiée");
            return Reponse;
        });
        ServiceModifierNomDat().Installer([this](TChild&, TDessinDaT& d) {
            Appels << QStringLiteral("nom ") + d.Text;
            return Reponse;
        });
        ServiceModifierStyleDessin().Installer([this](TChild&, TChoixStyleDessin& c) {
            Choix = c;
            Appels << QStringLiteral("style %1 %2")
                          .arg(c.Dcb                                 ? 3
                               : dynamic_cast<TDessinDaT*>(c.DstDat) ? 2
                                                                     : 1)
                          .arg(int(c.ActionMode));
            c.Style.ColorT = 0x0000FF;
            c.Style.Width = 50;
            return Reponse;
        });
        ServiceModifierLogo().Installer([this](TChild&, TLogoDV& l, TDlgActionMode m) {
            Appels << QStringLiteral("image %1 %2").arg(l.L).arg(int(m));
            return Reponse;
        });
        ServiceModifierSymbole().Installer([this](TChild&, TSymbole& s, TChoixModifierSymbole& c) {
            Appels << QStringLiteral("symbole %1 %2 %3 %4")
                          .arg(s.Champ[1].Text)
                          .arg(c.IndiceChamp)
                          .arg(c.IndiceBroche)
                          .arg(c.SauverSchema);
            return Reponse;
        });
        ServiceDialogueStimuli().Installer(
            [this](TChild&, TSymbole& s) { Appels << QStringLiteral("stimuli ") + s.Champ[1].Text; });
        ServiceDialogueLabel().Installer([this](TChild&, TLabele& l, TDlgActionMode m, bool& r) {
            Appels << QStringLiteral("label %1 %2").arg(l.Text).arg(int(m));
            r = false;
            return Reponse;
        });
        ServiceDialogueEntreBus().Installer([this](TChild&, TEntreBus& e, TDlgActionMode m, bool& r) {
            Appels << QStringLiteral("entrée %1 %2").arg(e.Text).arg(int(m));
            r = false;
            return Reponse;
        });
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Outil() { C->BtnSB(DefinitionMode(mModifier).Tag, true, mModifier); }
    void Clic(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {})
    {
        QTest::mouseMove(Zone(), p);
        QTest::mouseClick(Zone(), b, k, p);
    }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) { Clic(Pixel(p), b, k); }
    /// Inside a text's box, near its top-left corner.
    QPoint DansTexte(const TTexte& t)
    {
        TPoint a, b;
        C->RectTexte(t, a, b);
        return QPoint(a.X + 3, a.Y + 3);
    }
    int Curseur()
    {
        const QCursor k = Zone()->cursor();
        return k.shape() == Qt::ArrowCursor ? -1 : k.hotSpot().x();
    }
    QString Appel()
    {
        const QString a = Appels.isEmpty() ? QString() : Appels.takeFirst();
        EXPECT_TRUE(Appels.isEmpty()) << Appels.join(u" | ").toStdString();
        Appels.clear();
        return a;
    }
    TFolio& Feuille() { return *C->Sch->GetFolio(0); }

    std::unique_ptr<TChild> C;
    QStringList Appels;
    bool Reponse = true;
    TChoixStyleDessin Choix;
};

TTexte* NouveauTexte(TPoint p, const QString& t)
{
    return new TTexte(0, p, t, QStringLiteral("Repère"), 0, PoliceDefaut);
}

}  // namespace

// Every kind of the picking order opens its own dialog with the object and
// the purpose: the sheet's objects to modify, the title block's as such.
TEST_F(Modifier, ChaqueGenreOuvreSonDialogue)
{
    TSchema& s = *C->Sch;
    TTexte* texte = essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Moteur"));
    auto* zone = new TZoneTexte(0);
    zone->Pos = TPoint(2000, 4000);
    zone->Line = QStringList{QStringLiteral("Zone"), QStringLiteral("deux")};
    s.ListZt.Add(zone);
    auto* fct = new TDessinDaT(0);
    fct->Tipe = dat_fct;
    fct->A1 = TPoint(2000, 7000);
    fct->A2 = TPoint(4000, 8000);
    fct->PosT = TPoint(2100, 7000);
    fct->Text = QStringLiteral("F1");
    fct->Police = PoliceDefaut;
    s.ListDat.Add(fct);
    s.ListDst.Add(new TDessinDsT(0, dst_lign, TPoint(6000, 2000), TPoint(8000, 2000), TTraitStyle{}));
    auto* courbe = new TDessinCourbe(0, TPoint(6000, 4000), TPoint(8000, 4000));
    courbe->Pc1 = courbe->A1;
    courbe->Pc2 = courbe->A2;
    courbe->Color = 0x00FF00;
    courbe->Width = 20;
    s.ListDcb.Add(courbe);
    essai::AjouterLabel(s, 0, TPoint(6000, 6000), QStringLiteral("N1"));
    s.ListE.Add(new TEntreBus(TPoint(6000, 8000), TPoint(6200, 8200), QStringLiteral("D0"), 200));
    essai::AjouterSymbole(s, 0, TPoint(10000, 2000), QStringLiteral("R1"));
    s.ListLo.Add(new TLogoDV(1000, 800, QStringLiteral("absent.png"), 0));
    static_cast<TLogoDV*>(s.ListLo.Last())->Pos = TPoint(10000, 4000);
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(10000, 6000);
    note->Line = QStringList{QStringLiteral("Note")};
    s.ListZn.Add(note);
    Feuille().LCartoucheTex.Add(NouveauTexte(TPoint(10000, 8000), QStringLiteral("Titre")));
    Feuille().LCartoucheDst.Add(new TDessinDsT(0, dst_lign, TPoint(13000, 2000), TPoint(15000, 2000), TTraitStyle{}));
    auto* logoCartouche = new TLogoDV(1200, 600, QStringLiteral("absent.png"), 0);
    logoCartouche->Pos = TPoint(13000, 4000);
    Feuille().LCartoucheLog.Add(logoCartouche);
    Outil();
    ASSERT_EQ(C->GetMode(), mModifier);

    struct Cas
    {
        QPoint ou;
        QString appel;
    };
    const Cas cas[] = {
        {DansTexte(*texte), QStringLiteral("texte Moteur %1").arg(int(aModifier))},
        {Pixel(TPoint(2100, 4050)), QStringLiteral("zone Zone")},
        {Pixel(TPoint(2000, 7500)), QStringLiteral("style 2 %1").arg(int(aModifier))},
        {Pixel(TPoint(7000, 2000)), QStringLiteral("style 1 %1").arg(int(aModifier))},
        {Pixel(TPoint(7000, 4000)), QStringLiteral("style 3 %1").arg(int(aModifier))},
        {Pixel(TPoint(6000, 6000)), QStringLiteral("label N1 %1").arg(int(aModifier))},
        {Pixel(TPoint(6000, 8000)), QStringLiteral("entrée D0 %1").arg(int(aModifier))},
        {Pixel(TPoint(10000, 2000)), QStringLiteral("symbole R1 -1 0 1")},
        {Pixel(TPoint(10500, 4400)), QStringLiteral("image 1000 %1").arg(int(aModifier))},
        {Pixel(TPoint(10200, 6400)), QStringLiteral("note Note")},
        {DansTexte(*Feuille().LCartoucheTex.Objet<TTexte>(0)),
         QStringLiteral("texte Titre %1").arg(int(aModifierCartouche))},
        {Pixel(TPoint(14000, 2000)), QStringLiteral("style 1 %1").arg(int(aModifierCartouche))},
        {Pixel(TPoint(13500, 4300)), QStringLiteral("image 1200 %1").arg(int(aModifierCartouche))},
    };
    for (const Cas& k : cas) {
        Clic(k.ou);
        EXPECT_EQ(Appel(), k.appel);
    }
    // The line style dialog's answer went into the drawings and the curve.
    EXPECT_EQ(fct->Style.ColorT, 0x0000FF);
    EXPECT_EQ(courbe->Color, 0x0000FF);
    EXPECT_EQ(courbe->Width, 50);
    EXPECT_TRUE(C->Dirty);

    // Nothing there: a message, or the action popup for the right button.
    Clic(TPoint(15000, 10000));
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("il n'y a pas d'objet ici"));
    Clic(TPoint(15000, 10000), Qt::RightButton);
    EXPECT_EQ(MDI.MenusAction.size(), 1u);
    EXPECT_TRUE(Appels.isEmpty());
}

// What the line style dialog is offered for each kind, and a drawing with
// text hit on its text opens the name dialog instead.
TEST_F(Modifier, StyleSelonLeGenre)
{
    TSchema& s = *C->Sch;
    auto* courant = new TDessinDaT(0);
    courant->Tipe = dat_flI;
    courant->A1 = TPoint(2000, 2000);
    courant->A2 = TPoint(2000, 4000);
    courant->PosT = TPoint(2000, 4000);
    courant->Text = QStringLiteral("I1");
    courant->Police = PoliceDefaut;
    s.ListDat.Add(courant);
    s.ListDst.Add(new TDessinDsT(0, dst_cerc, TPoint(6000, 2000), TPoint(8000, 4000), TTraitStyle{}));
    Outil();

    Clic(TPoint(2000, 3000));
    EXPECT_EQ(Appel(), QStringLiteral("style 2 %1").arg(int(aModifier)));
    EXPECT_TRUE(Choix.SansPointilleEtAxe);
    EXPECT_FALSE(Choix.Show_Interieur);
    EXPECT_TRUE(Choix.Show_StyleR);
    EXPECT_NE(Choix.DstDat, courant) << "the dialog sees a copy";

    // On its text: the name dialog.
    TPoint pt;
    C->SchemaVersEcran(courant->PosT, pt);
    Clic(QPoint(pt.X + 3, pt.Y + 3));
    EXPECT_EQ(Appel(), QStringLiteral("nom I1"));

    // A circle: fill and pen styles, not the line patterns.
    Clic(TPoint(6000, 3000));
    EXPECT_EQ(Appel(), QStringLiteral("style 1 %1").arg(int(aModifier)));
    EXPECT_TRUE(Choix.Show_Interieur);
    EXPECT_FALSE(Choix.Show_StyleL);
    EXPECT_EQ(Choix.DstDat, s.ListDst.Objet<TDessinDsT>(0));
}

// Texts come first: a text over a drawing is modified, not the drawing; a
// sheet text hides a title-block text at the same place.
TEST_F(Modifier, LesTextesPassentDevant)
{
    TSchema& s = *C->Sch;
    TTexte* texte = essai::AjouterTexte(s, 0, TPoint(4000, 4000), QStringLiteral("Dessus"));
    Feuille().LCartoucheTex.Add(NouveauTexte(TPoint(4000, 4000), QStringLiteral("Dessous")));
    const QPoint p = DansTexte(*texte);
    TPoint pg;
    C->EcranVersSchema(p.x(), p.y(), pg, 2);
    s.ListDst.Add(new TDessinDsT(0, dst_lign, TPoint(2000, pg.Y), TPoint(8000, pg.Y), TTraitStyle{}));
    Outil();
    Clic(p);
    EXPECT_EQ(Appel(), QStringLiteral("texte Dessus %1").arg(int(aModifier)));
    // Beside the text, the line.
    Clic(TPoint(2400, pg.Y));
    EXPECT_EQ(Appel(), QStringLiteral("style 1 %1").arg(int(aModifier)));
}

// A right click on a symbol: the stimulus dialog for a voltage source only,
// the symbol dialog for a current source; a right click on a drawing opens
// the drawing order popup, whose "Mettre derrière" puts it first.
TEST_F(Modifier, ClicDroit)
{
    TSchema& s = *C->Sch;
    TSymbole* v = essai::AjouterSymbole(s, 0, TPoint(2000, 2000), QStringLiteral("V1"));
    v->Divers.Special = sStimuliV;
    TSymbole* i = essai::AjouterSymbole(s, 0, TPoint(2000, 4000), QStringLiteral("I1"));
    i->Divers.Special = sStimuliI;
    s.ListDst.Add(new TDessinDsT(0, dst_lign, TPoint(6000, 2000), TPoint(8000, 2000), TTraitStyle{}));
    auto* derniere = new TDessinDsT(0, dst_lign, TPoint(6000, 4000), TPoint(8000, 4000), TTraitStyle{});
    s.ListDst.Add(derniere);
    Outil();

    Clic(TPoint(2000, 2000), Qt::RightButton);
    EXPECT_EQ(Appel(), QStringLiteral("stimuli V1"));
    Clic(TPoint(2000, 2000));
    EXPECT_EQ(Appel(), QStringLiteral("symbole V1 -1 0 1"));
    Clic(TPoint(2000, 4000), Qt::RightButton);
    EXPECT_EQ(Appel(), QStringLiteral("symbole I1 -1 0 1"));

    QString menu;
    QPoint ou;
    TGardeService<QAction*(QMenu&, const QPoint&)> executeur(ServiceExecuteurMenu(), [&](QMenu& m, const QPoint& p) {
        menu = m.objectName();
        ou = p;
        return m.findChild<QAction*>(QStringLiteral("Popup3_2"));
    });
    const QString legende = MDI.LegendeAnnuler;
    Clic(TPoint(7000, 4000), Qt::RightButton);
    EXPECT_EQ(menu, QStringLiteral("PpMenuNiveau"));
    EXPECT_EQ(ou, Zone()->mapToGlobal(Pixel(TPoint(7000, 4000))) - QPoint(50, 20));
    EXPECT_EQ(s.ListDst.IndexOf(derniere), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, legende) << "no undo step for the drawing order";
    EXPECT_TRUE(Appels.isEmpty());
}

// The hover: the cursor and the hint of what a press would modify; from a
// text onto a label the text's hint stays and only the cursor changes; over
// empty space the status text goes.
TEST_F(Modifier, Survol)
{
    TSchema& s = *C->Sch;
    TTexte* texte = essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Moteur"));
    essai::AjouterLabel(s, 0, TPoint(6000, 2000), QStringLiteral("N1"));
    auto* courbe = new TDessinCourbe(0, TPoint(6000, 4000), TPoint(8000, 4000));
    courbe->Pc1 = courbe->A1;
    courbe->Pc2 = courbe->A2;
    s.ListDcb.Add(courbe);
    Feuille().LCartoucheTex.Add(NouveauTexte(TPoint(2000, 6000), QStringLiteral("Titre")));
    Outil();
    EXPECT_EQ(Curseur(), 59);

    const QString lien = QStringLiteral("CTRL + Clic: Suivre le lien internet");
    QTest::mouseMove(Zone(), DansTexte(*texte));
    EXPECT_EQ(Curseur(), 18);
    const QString aideTexte = TexteAideSouris(QStringLiteral("Modifier le texte"), {}, {}, lien);
    EXPECT_EQ(MDI.Panneaux[3], aideTexte);
    QTest::mouseMove(Zone(), Pixel(TPoint(6000, 2000)));
    EXPECT_EQ(Curseur(), 9);
    EXPECT_EQ(MDI.Panneaux[3], aideTexte);

    QTest::mouseMove(Zone(), Pixel(TPoint(6000, 4000)));
    EXPECT_EQ(Curseur(), 65);
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Modifier la courbe de Bézier"), {}, {}, {}));
    QTest::mouseMove(Zone(), Pixel(TPoint(7000, 4000)));
    EXPECT_EQ(Curseur(), 64);

    QTest::mouseMove(Zone(), DansTexte(*Feuille().LCartoucheTex.Objet<TTexte>(0)));
    EXPECT_EQ(Curseur(), 53);
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Modifier le texte [ Cartouche ]"), {}, {}, lien));

    QTest::mouseMove(Zone(), Pixel(TPoint(12000, 9000)));
    EXPECT_EQ(Curseur(), 59);
    EXPECT_TRUE(MDI.Panneaux[3].isEmpty());
    EXPECT_TRUE(Appels.isEmpty());
}

// Over a note its lines show in the read-only box at the note; moving off
// every note hides it; a press in the box opens the note's dialog, whose OK
// is one undo step of its own.
TEST_F(Modifier, BoiteDeLaNote)
{
    TSchema& s = *C->Sch;
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(4000, 4000);
    note->Line = QStringList{QStringLiteral("Vérifier R1"), QStringLiteral("avant la pose")};
    s.ListZn.Add(note);
    Outil();
    QTest::mouseMove(Zone(), Pixel(TPoint(4200, 4400)));
    EXPECT_EQ(Curseur(), 43);
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Modifier la note"), {}, {},
                                               QStringLiteral("CTRL + Clic: Suivre le lien internet")));
    ASSERT_TRUE(C->RichEditNote->isVisible());
    EXPECT_TRUE(C->RichEditNote->isReadOnly());
    EXPECT_EQ(C->RichEditNote->toPlainText(), QStringLiteral("Vérifier R1\navant la pose"));
    EXPECT_EQ(C->RichEditNote->pos(), Pixel(note->Pos));
    QTest::mouseMove(Zone(), Pixel(TPoint(9000, 9000)));
    EXPECT_FALSE(C->RichEditNote->isVisible());

    // Cancelled: nothing changed, no undo step.
    QTest::mouseMove(Zone(), Pixel(TPoint(4200, 4400)));
    ASSERT_TRUE(C->RichEditNote->isVisible());
    Reponse = false;
    QTest::mouseClick(C->RichEditNote->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Appel(), QStringLiteral("note Vérifier R1"));
    EXPECT_FALSE(C->RichEditNote->isVisible());
    EXPECT_FALSE(C->GetAnnuler().Valide());

    // OK: one step, which undoes the change.
    Reponse = true;
    Clic(TPoint(4200, 4400));
    EXPECT_EQ(Appel(), QStringLiteral("note Vérifier R1"));
    EXPECT_EQ(note->Note.Titre.Text, QStringLiteral("modifiée"));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier la note"));
    EXPECT_TRUE(C->Dirty);
    C->MenuEditionAnnuler(true);
    EXPECT_TRUE(C->Sch->ListZn.Objet<TZoneNote>(0)->Note.Titre.Text.isEmpty());
    EXPECT_FALSE(C->GetAnnuler().Valide());

    // The box goes with the mode.
    Outil();
    QTest::mouseMove(Zone(), Pixel(TPoint(9000, 9000)));
    QTest::mouseMove(Zone(), Pixel(TPoint(4200, 4400)));
    ASSERT_TRUE(C->RichEditNote->isVisible());
    C->TerminerMode(true);
    EXPECT_FALSE(C->RichEditNote->isVisible());
}

// Ctrl on a text, a zone or a note follows its web link and opens no
// dialog; without a link it says so.
TEST_F(Modifier, CtrlSuitLeLien)
{
    TSchema& s = *C->Sch;
    TTexte* avec = essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("voir www.exemple.fr"));
    TTexte* sans = essai::AjouterTexte(s, 0, TPoint(2000, 6000), QStringLiteral("Moteur"));
    auto* note = new TZoneNote(0);
    note->Pos = TPoint(8000, 4000);
    note->Line = QStringList{QStringLiteral("https://exemple.org/fiche")};
    s.ListZn.Add(note);
    TOuvreurEnregistreur ouvreur;
    Outil();
    Clic(DansTexte(*avec), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(ouvreur.Urls.size(), 1u);
    EXPECT_EQ(ouvreur.Urls[0].toString(), QStringLiteral("http://www.exemple.fr"));
    Clic(TPoint(8200, 4400), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(ouvreur.Urls.size(), 2u);
    EXPECT_EQ(ouvreur.Urls[1].toString(), QStringLiteral("https://exemple.org/fiche"));
    Clic(DansTexte(*sans), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Aucun lien internet dans ce texte."));
    EXPECT_TRUE(Appels.isEmpty());
    EXPECT_EQ(avec->Text[0], QStringLiteral("voir www.exemple.fr"));
}

// Placing a symbol with Ctrl held, or with the option "modifier", opens the
// properties of the symbol just placed.
TEST_F(Modifier, ProprietesApresLaPose)
{
    TSchema modele;
    TSymbole* r = essai::AjouterSymbole(modele, 0, TPoint(0, 0), QString());
    C->PlacerNewSymbole(*r, 2);
    QTest::mouseMove(Zone(), Pixel(TPoint(4000, 4000)));
    Clic(TPoint(4000, 4000));
    EXPECT_TRUE(Appels.isEmpty()) << "a plain click places only";
    Clic(TPoint(4000, 8000), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Appel(), QStringLiteral("symbole R2 1 0 1"));
    Options.Sym.ModifierALaPose = true;
    Clic(TPoint(8000, 8000));
    EXPECT_EQ(Appel(), QStringLiteral("symbole R3 1 0 1"));
    EXPECT_EQ(C->GetMode(), mSymboleNew) << "the placing goes on";
    EXPECT_EQ(C->Sch->ListS.Count(), 3);
}

// A double click enters the modify mode with the option "Sou_DCm" (and the
// press it also is opens the object's dialog); without it, nothing.
TEST_F(Modifier, DoubleClic)
{
    essai::AjouterLabel(*C->Sch, 0, TPoint(4000, 4000), QStringLiteral("N1"));
    const QPoint p = Pixel(TPoint(4000, 4000));
    QTest::mouseMove(Zone(), p);
    QTest::mouseDClick(Zone(), Qt::LeftButton, {}, p);
    EXPECT_EQ(C->GetMode(), mNul);
    EXPECT_TRUE(Appels.isEmpty());

    Options.Souris.DoubleClicModifier = true;
    QTest::mouseDClick(Zone(), Qt::LeftButton, {}, p);
    EXPECT_EQ(C->GetMode(), mModifier);
    EXPECT_EQ(C->MDIState.Tag, 603);
    ASSERT_FALSE(MDI.BoutonsMode.empty());
    EXPECT_EQ(MDI.BoutonsMode.back(), 603);
    EXPECT_EQ(Appel(), QStringLiteral("label N1 %1").arg(int(aModifier)));
}
