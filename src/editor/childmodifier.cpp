/*
 * Runs the modify mode: ChoisirModifier walks the picking order once per event, and both
 * ModifierDown and ModifierMove switch on the kind it returns, so the cursor and hint always match
 * what a press would open. Each Modifier* method stores its target in a *_mem field, then calls a
 * dialog through a TService getter and does nothing when Disponible() is false. Before the dialog
 * it keeps a copy of the object, which it draws with mode 1 while the changed object is drawn with
 * mode 2. Title-block objects, and objects that left their list, get a full Rafraichir instead.
 * The note box shown on hover gets a TFiltreNote, which sends its presses back through
 * RichEditNoteMouseDown to ModifierNote.
 */
#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/boitestexte.h"
#include "editor/dialoguesmodifier.h"
#include "editor/ecran.h"
#include "editor/mdiediteur.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/gardeslot.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/genrespecial.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <memory>

// The modify mode. One picking order serves the press and the hover: the
// press opens the dialog of the first object found, the hover shows what a
// press would open (cursor, hint, and the text of a note in the note box).
// Each dialog works on the object itself and takes the undo snapshot just
// before its change; after an OK the old look is erased and the object drawn
// again, and the document is marked modified.

namespace {

// Program cursors of the modify mode, by index.
constexpr int CurLabel = 9;
constexpr int CurEntreBus = 10;
constexpr int CurSymbole = 16;
constexpr int CurTexte = 18;
constexpr int CurDatUTe = 20;
constexpr int CurDatU = 22;
constexpr int CurDatITe = 23;
constexpr int CurDatI = 24;
constexpr int CurDatFctTe = 25;
constexpr int CurDatFct = 28;
constexpr int CurDstRa = 33;
constexpr int CurDstRe = 34;
constexpr int CurDstLi = 38;
constexpr int CurImage = 39;
constexpr int CurZoneTexte = 42;
constexpr int CurZoneNote = 43;
constexpr int CurDstCe = 44;
constexpr int CurDstCarRa = 47;
constexpr int CurDstCarRe = 48;
constexpr int CurDstCarLi = 52;
constexpr int CurCarTexte = 53;
constexpr int CurCarLogo = 56;
constexpr int CurDstCarCe = 57;
constexpr int CurModifier = 59;
constexpr int CurBezierCbe = 64;
constexpr int CurBezierExt = 65;
constexpr int CurBezierPtc = 66;

// Hint shown for texts, text zones and notes, whose Modifier methods follow a link instead of
// opening the dialog when Ctrl is held (AvecCtrl).
const QString LienCtrl = QStringLiteral("CTRL + Clic: Suivre le lien internet");

/// The kinds of the picking order, in that order.
enum TGenreModifier {
    // Value when no search hits: ModifierDown then shows the action menu or a status message, and
    // ModifierMove sets CurModifier.
    gmRien,
    gmZoneTexte,
    gmTexte,
    gmDat,
    gmDst,
    gmCourbe,
    gmLabel,
    gmEntreBus,
    gmSymbole,
    gmLogo,
    gmNote,
    gmTexteCartouche,
    gmDstCartouche,
    gmLogoCartouche
};

/// What lies under the mouse for the modify mode.
struct TChoixModifier
{
    TGenreModifier Genre = gmRien;
    // Points into the document and is not owned here; callers static_cast it by Genre, so Genre
    // and Objet must always be set together.
    TAncetre* Objet = nullptr;
    // Written by the searches that take it by reference; ModifierDown uses it for gmDat (ptext
    // picks the name dialog) and ModifierMove uses it for the curve and Dat cursors.
    TPositionSD Pos = pNul;
    /// The kind of a drawing.
    int GenreDessin = -1;
    // Filled only by ChercherSymbole and passed to ModifierSymbole as the field and pin indices;
    // -1 when unset.
    int NumChamp = -1;
    int IndBro = -1;
};

/// The first object of the picking order under the event's point: the model
/// point is snapped to 50.
TChoixModifier ChoisirModifier(TChild& c, const TEvenementSouris& E)
{
    // Fields of r are handed by reference to several searches, so a failed search may already have
    // written into them before a later one hits.
    TChoixModifier r;
    TPoint pg;
    // pg is the model point used for wiring objects and drawings, while pe is the raw screen point
    // that the text searches take.
    c.EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    // Sets only kind and object and returns a copy, keeping the Pos, GenreDessin or indices the
    // winning search just wrote.
    auto trouve = [&r](TGenreModifier g, TAncetre* o) {
        r.Genre = g;
        r.Objet = o;
        return r;
    };
    // First hit wins, so order decides overlaps: for example a text lying over a symbol opens the
    // text dialog, and title-block objects are reached only when nothing of the sheet is there.
    if (TZoneTexte* z = c.ChercherZoneTexte(pe))
        return trouve(gmZoneTexte, z);
    if (TTexte* t = c.ChercherTexte(pe))
        return trouve(gmTexte, t);
    if (TDessinDaT* d = c.ChercherDat(pg, pe, r.Pos, r.GenreDessin))
        return trouve(gmDat, d);
    if (TDessinDsT* d = c.ChercherDst(pg, pe, r.Pos, r.GenreDessin))
        return trouve(gmDst, d);
    // A curve that is not a TDessinCourbe fails the cast and the search goes on to labels.
    if (auto* k = dynamic_cast<TDessinCourbe*>(c.ChercherCourbe(pg, r.Pos)))
        return trouve(gmCourbe, k);
    if (TLabele* l = c.ChercherLabel(pg))
        return trouve(gmLabel, l);
    if (TEntreBus* en = c.ChercherEntreBus(pg, r.Pos))
        return trouve(gmEntreBus, en);
    if (TSymbole* s = c.ChercherSymbole(pg, pe, r.IndBro, r.NumChamp, true))
        return trouve(gmSymbole, s);
    if (TLogoDV* l = c.ChercherLogo(pg, pe, r.Pos))
        return trouve(gmLogo, l);
    if (TZoneNote* n = c.ChercherNote(pg))
        return trouve(gmNote, n);
    if (TTexte* t = c.ChercherTexteCartouche(pe))
        return trouve(gmTexteCartouche, t);
    if (TDessinDsT* d = c.ChercherDstCartouche(pg, pe, r.Pos, r.GenreDessin))
        return trouve(gmDstCartouche, d);
    if (TLogoDV* l = c.ChercherLogoCartouche(pg, pe, r.Pos))
        return trouve(gmLogoCartouche, l);
    // Resets everything so a miss never carries a Pos or index left by an earlier failed search.
    r = TChoixModifier();
    return r;
}

/// The cursor of a drawing without text by its kind; -1 leaves it.
int CurseurDst(int AGenre, bool ACartouche)
{
    // Picks the cursor by shape and by place: for example dst_rect in the title block gives
    // CurDstCarRe, and on the sheet gives CurDstRe.
    switch (AGenre) {
    case dst_rect:
        return ACartouche ? CurDstCarRe : CurDstRe;
    case dst_recA:
        return ACartouche ? CurDstCarRa : CurDstRa;
    case dst_lign:
        return ACartouche ? CurDstCarLi : CurDstLi;
    case dst_cerc:
        return ACartouche ? CurDstCarCe : CurDstCe;
    default:
        return -1;
    }
}

/// The cursor of a drawing with text by its kind, on its text or not; -1
/// leaves it.
int CurseurDat(int AGenre, bool ATexte)
{
    // dat_flV and dat_flD share the same pair of cursors; any other kind returns -1 and the
    // current cursor stays.
    switch (AGenre) {
    case dat_fct:
        return ATexte ? CurDatFctTe : CurDatFct;
    case dat_flI:
        return ATexte ? CurDatITe : CurDatI;
    case dat_flV:
    case dat_flD:
        return ATexte ? CurDatUTe : CurDatU;
    default:
        return -1;
    }
}

bool AvecCtrl(const TEvenementSouris& E)
{
    // Shift holds all keyboard modifiers; Ctrl counts even with other keys held too.
    return E.Shift & Qt::ControlModifier;
}

/// The presses in the note box go to the window.
class TFiltreNote final : public QObject
{
public:
    TFiltreNote(TChild& AChild, QObject* AParent) : QObject(AParent), C(AChild)
    {
        setObjectName(QStringLiteral("FiltreNote"));
    }

protected:
    // Only single and double presses are taken; every other event goes on to the box as usual.
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override
    {
        if (AEvent->type() != QEvent::MouseButtonPress && AEvent->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(AObjet, AEvent);
        // Returning true below swallows the press, so the text box never handles the click itself.
        const auto* m = static_cast<QMouseEvent*>(AEvent);
        TEvenementSouris e;
        e.Bouton = m->button();
        e.Boutons = m->buttons();
        e.Shift = m->modifiers();
        // Only buttons, modifiers and the global point are copied; X and Y keep their defaults,
        // which the note path does not read.
        e.Ecran = m->globalPosition().toPoint();
        ExecuterGarde([&] { C.RichEditNoteMouseDown(e); });
        return true;
    }

private:
    // Held by reference: the filter is a child of RichEditNote and is deleted with it.
    TChild& C;
};

}  // namespace

// ---- press and hover ----

void TChild::ModifierDown(const TEvenementSouris& E)
{
    // Same picking as the hover, so the dialog opened is the one the cursor announced.
    const TChoixModifier c = ChoisirModifier(*this, E);
    switch (c.Genre) {
    case gmZoneTexte:
        ModifierZoneTexte(static_cast<TZoneTexte*>(c.Objet), E);
        break;
    case gmTexte:
        // The action mode tells the dialog whether the text belongs to the sheet or to the title
        // block; ModifierTexte also redraws differently by it.
        ModifierTexte(static_cast<TTexte*>(c.Objet), aModifier, E);
        break;
    case gmDat:
        ModifierDat(static_cast<TDessinDaT*>(c.Objet), c.Pos, E);
        break;
    case gmDst:
        ModifierDst(static_cast<TDessinDsT*>(c.Objet), aModifier, E);
        break;
    case gmCourbe:
        // Curves, labels and bus entries ignore the buttons: any press opens their dialog.
        ModifierCourbe(static_cast<TDessinCourbe*>(c.Objet));
        break;
    case gmLabel:
        ModifierLabel(static_cast<TLabele*>(c.Objet));
        break;
    case gmEntreBus:
        ModifierEntreBus(static_cast<TEntreBus*>(c.Objet));
        break;
    case gmSymbole:
        ModifierSymbole(static_cast<TSymbole*>(c.Objet), c.NumChamp, c.IndBro, E, true);
        break;
    case gmLogo:
        ModifierLogo(static_cast<TLogoDV*>(c.Objet), aModifier);
        break;
    case gmNote:
        ModifierNote(static_cast<TZoneNote*>(c.Objet), E);
        break;
    case gmTexteCartouche:
        ModifierTexte(static_cast<TTexte*>(c.Objet), aModifierCartouche, E);
        break;
    case gmDstCartouche:
        ModifierDst(static_cast<TDessinDsT*>(c.Objet), aModifierCartouche, E);
        break;
    case gmLogoCartouche:
        ModifierLogo(static_cast<TLogoDV*>(c.Objet), aModifierCartouche);
        break;
    case gmRien:
        // On empty space, only an exact right press opens the action menu at the screen point; any
        // other press just reports in the status bar.
        if (E.Exactement(Qt::RightButton))
            AfficherMenuAction(E.Ecran);
        else
            MessageBarreEtat(QStringLiteral("il n'y a pas d'objet ici"));
        break;
    }
}

void TChild::ModifierMove(const TEvenementSouris& E)
{
    const TChoixModifier c = ChoisirModifier(*this, E);
    // Negative indexes from CurseurDat or CurseurDst for an unknown kind leave the current cursor
    // in place.
    auto curseur = [this](int i) {
        if (i >= 0)
            ChoisirCurseur(i);
    };
    // The note box shows only while the pointer is over a note.
    if (c.Genre != gmNote)
        RichEditNote->hide();
    switch (c.Genre) {
    case gmZoneTexte:
        curseur(CurZoneTexte);
        AfficherAideSouris(QStringLiteral("Modifier la zone de texte"), {}, {}, LienCtrl);
        break;
    case gmTexte:
        curseur(CurTexte);
        AfficherAideSouris(QStringLiteral("Modifier le texte"), {}, {}, LienCtrl);
        break;
    case gmDat:
        // Over the drawing's text the text cursor is used, for example dat_fct gives CurDatFctTe
        // there and CurDatFct elsewhere.
        curseur(CurseurDat(c.GenreDessin, c.Pos == ptext));
        break;
    case gmDst:
        curseur(CurseurDst(c.GenreDessin, false));
        break;
    case gmCourbe:
        // BzA1 and BzA2 give CurBezierExt, BzPc1 and BzPc2 give CurBezierPtc, and any other
        // position on the curve gives CurBezierCbe.
        curseur(c.Pos == BzA1 || c.Pos == BzA2     ? CurBezierExt
                : c.Pos == BzPc1 || c.Pos == BzPc2 ? CurBezierPtc
                                                   : CurBezierCbe);
        // Either button opens the line style dialog: the hint names the
        // left one only.
        AfficherAideSouris(QStringLiteral("Modifier la courbe de Bézier"), {}, {}, {});
        break;
    case gmLabel:
        curseur(CurLabel);
        break;
    case gmEntreBus:
        curseur(CurEntreBus);
        break;
    case gmSymbole:
        curseur(CurSymbole);
        break;
    case gmLogo:
        curseur(CurImage);
        break;
    case gmNote: {
        auto* n = static_cast<TZoneNote*>(c.Objet);
        curseur(CurZoneNote);
        AfficherAideSouris(QStringLiteral("Modifier la note"), {}, {}, LienCtrl);
        // Remembered because the box covers the note: a press in the box reaches the note only
        // through Zn_mem.
        Zn_mem = n;
        // Installed once, found by its object name among RichEditNote's direct children; it goes
        // on the viewport because a QTextEdit receives its mouse events there.
        if (!RichEditNote->findChild<QObject*>(QStringLiteral("FiltreNote"), Qt::FindDirectChildrenOnly))
            RichEditNote->viewport()->installEventFilter(new TFiltreNote(*this, RichEditNote));
        const QString texte = n->Line.join(u'\n');
        // Each move passes here, so the text is replaced only when it differs, which avoids
        // resetting the box on every move.
        if (RichEditNote->toPlainText() != texte)
            RichEditNote->setPlainText(texte);
        TPoint p;
        // The box's top-left goes to the note's position converted to screen coordinates.
        SchemaVersEcran(n->Pos, p);
        RichEditNote->move(p.X, p.Y);
        RichEditNote->show();
        break;
    }
    case gmTexteCartouche:
        curseur(CurCarTexte);
        AfficherAideSouris(QStringLiteral("Modifier le texte [ Cartouche ]"), {}, {}, LienCtrl);
        break;
    case gmDstCartouche:
        curseur(CurseurDst(c.GenreDessin, true));
        break;
    case gmLogoCartouche:
        curseur(CurCarLogo);
        break;
    case gmRien:
        // Nothing under the pointer: the mode's plain cursor and an empty status bar.
        curseur(CurModifier);
        AfficherBarreEtat(QString());
        break;
    }
}

void TChild::ModifierFin()
{
    // Hides the box that ModifierMove may have left shown.
    RichEditNote->hide();
}

void TChild::SBDblClick()
{
    // With the option off, a double click does nothing in this mode.
    if (!Options.Souris.DoubleClicModifier)
        return;
    // As a click on the "Modifier un objet" tool button: the mode and the
    // button both.
    const int tag = DefinitionMode(mModifier).Tag;
    // Already in the modify mode: nothing to do. Otherwise BtnSB switches the mode, and the MDI
    // editor, when there is one, sets its mode buttons to the same tag.
    if (Mode != mModifier) {
        BtnSB(tag, true, mModifier);
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->PositionnerBoutonsMode(tag);
    }
}

void TChild::RichEditNoteMouseDown(const TEvenementSouris& E)
{
    // Hidden first, so the box is gone both for the dialog and for a Ctrl press that follows a
    // link.
    RichEditNote->hide();
    // The note may have gone since the box was shown.
    if (Zn_mem && Sch->ListZn.IndexOf(Zn_mem) >= 0)
        ModifierNote(Zn_mem, E);
}

// ---- texts, zones and notes ----

void TChild::ModifierTexte(TTexte* T, TDlgActionMode AMode, const TEvenementSouris& E)
{
    // Recorded even when the press follows a link or no dialog is available.
    T_mem = T;
    if (AvecCtrl(E)) {
        SuivreLienTexte(*T);
        return;
    }
    auto& dialogue = ServiceModifierTexte();
    if (!dialogue.Disponible())
        return;
    // The dialog edits T in place, so the copy is the only record of the old look; unique_ptr
    // frees it on every return.
    std::unique_ptr<TTexte> ancien(T->Dupliquer());
    // On Cancel nothing is marked modified or drawn.
    if (!dialogue.Appeler(*this, *T, AMode))
        return;
    FichierSale();
    // Title-block texts are not redrawn locally; the whole view is refreshed.
    if (AMode == aModifierCartouche) {
        Rafraichir(false);
        return;
    }
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerTexte(*ancien, 1, false);
        d.DessinerTexte(*T, 2, false);
    });
}

void TChild::ModifierZoneTexte(TZoneTexte* Zt, const TEvenementSouris& E)
{
    // Same flow as ModifierTexte, without a title-block case.
    Zt_mem = Zt;
    if (AvecCtrl(E)) {
        SuivreLienZone(*Zt);
        return;
    }
    auto& dialogue = ServiceModifierZoneTexte();
    if (!dialogue.Disponible())
        return;
    std::unique_ptr<TZoneTexte> ancien(Zt->Dupliquer());
    if (!dialogue.Appeler(*this, *Zt))
        return;
    FichierSale();
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerZoneTexte(*ancien, 1, false);
        d.DessinerZoneTexte(*Zt, 2, false);
    });
}

void TChild::ModifierNote(TZoneNote* Zn, const TEvenementSouris& E)
{
    Zn_mem = Zn;
    if (AvecCtrl(E)) {
        SuivreLienZone(*Zn);
        return;
    }
    auto& dialogue = ServiceModifierNote();
    if (!dialogue.Disponible())
        return;
    // Hidden before the dialog so the box does not cover it.
    RichEditNote->hide();
    std::unique_ptr<TZoneNote> ancien(Zn->Dupliquer());
    TPoint p;
    SchemaVersEcran(Zn->Pos, p);
    // Screen coordinates of the note's top-left corner, handed to the dialog.
    const QPoint coin = SB->viewport()->mapToGlobal(QPoint(p.X, p.Y));
    // The note dialog takes no snapshot of its own: the document as it was
    // becomes the undo step on OK.
    auto avant = std::make_unique<TSchema>();
    Sch->DupliquerDans(*avant);
    // Copies each sheet's Vue into the snapshot, index by index up to the shorter list, so the
    // undo step holds the views as they are now.
    for (int i = 0; i < Sch->ListFo.Count() && i < avant->ListFo.Count(); ++i)
        if (const TFolio* f = Sch->ListFo.Folio(i))
            if (TFolio* c = avant->ListFo.Folio(i))
                c->Vue = f->Vue;
    // On Cancel the snapshot is dropped and no undo step is added.
    if (!dialogue.Appeler(*this, *Zn, coin))
        return;
    // The undo store takes ownership of the snapshot, and the Edit menu is updated to offer it.
    Annuler->SauverActuel(std::move(avant), QStringLiteral("Modifier la note"));
    ActualiserMenuEditionAnnuler();
    FichierSale();
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerNote(*ancien, 1);
        d.DessinerNote(*Zn, 2);
    });
}

// ---- drawings and curves ----

void TChild::ModifierDat(TDessinDaT* D, TPositionSD Pos, const TEvenementSouris& E)
{
    Dat_mem = D;
    // A held left button (other buttons may be held too) opens a dialog; only an exact right press
    // opens the level menu.
    if (E.Boutons & Qt::LeftButton) {
        std::unique_ptr<TDessinDaT> ancien(D->Dupliquer());
        if (Pos == ptext) {
            auto& dialogue = ServiceModifierNomDat();
            if (!dialogue.Disponible() || !dialogue.Appeler(*this, *D))
                return;
        } else {
            auto& dialogue = ServiceModifierStyleDessin();
            if (!dialogue.Disponible())
                return;
            TChoixStyleDessin choix;
            choix.ActionMode = aModifier;
            // The dialog sees a copy: only the style comes back.
            choix.DstDat = ancien.get();
            // An interior choice only for dat_fct; dashes and axis are withheld for dat_flI.
            choix.Show_Interieur = D->Tipe == dat_fct;
            choix.Show_StyleL = false;
            choix.Show_StyleR = true;
            choix.Show_AlwayEpaisseur = false;
            choix.SansPointilleEtAxe = D->Tipe == dat_flI;
            choix.Style = D->Style;
            if (!dialogue.Appeler(*this, choix))
                return;
            // Only the style comes back from the dialog; everything else of D is unchanged.
            D->Style = choix.Style;
        }
        FichierSale();
        DessinerSurEcran([&](TDessinEcran& d) {
            d.DessinerDat(*ancien, 1, false);
            d.DessinerDat(*D, 2, false);
        });
    } else if (E.Exactement(Qt::RightButton)) {
        // Level menu 0 is used for drawings with text, 1 for those without.
        OuvrirMenuNiveau(E.Ecran, 0);
    }
}

void TChild::ModifierDst(TDessinDsT* D, TDlgActionMode AMode, const TEvenementSouris& E)
{
    Dst_mem = D;
    if (E.Boutons & Qt::LeftButton) {
        auto& dialogue = ServiceModifierStyleDessin();
        if (!dialogue.Disponible())
            return;
        std::unique_ptr<TDessinDsT> ancien(D->Dupliquer());
        TChoixStyleDessin choix;
        choix.ActionMode = AMode;
        // Unlike ModifierDat, the dialog here receives the object itself.
        choix.DstDat = D;
        // Closed shapes (rect, recA, circle) get the interior choice, and a line gets line styles
        // instead of the outline styles.
        choix.Show_Interieur = D->Tipe == dst_rect || D->Tipe == dst_recA || D->Tipe == dst_cerc;
        choix.Show_StyleL = D->Tipe == dst_lign;
        choix.Show_StyleR = D->Tipe != dst_lign;
        choix.Show_AlwayEpaisseur = false;
        choix.Style = D->Style;
        if (!dialogue.Appeler(*this, choix))
            return;
        D->Style = choix.Style;
        FichierSale();
        // The dialog may have moved it into or out of the title block.
        if (AMode == aModifierCartouche || Sch->ListDst.IndexOf(D) < 0) {
            Rafraichir(false);
            return;
        }
        DessinerSurEcran([&](TDessinEcran& d) {
            d.DessinerDst(*ancien, 1);
            d.DessinerDst(*D, 2);
        });
    } else if (E.Exactement(Qt::RightButton)) {
        OuvrirMenuNiveau(E.Ecran, 1);
    }
}

void TChild::ModifierCourbe(TDessinCourbe* C)
{
    Dcb_mem = C;
    auto& dialogue = ServiceModifierStyleDessin();
    if (!dialogue.Disponible())
        return;
    std::unique_ptr<TDessinCourbe> ancien(C->Dupliquer());
    TChoixStyleDessin choix;
    choix.ActionMode = aModifier;
    choix.Dcb = C;
    // Only colour and width go to and from the dialog; the line style passed in is always solid.
    choix.Show_AlwayEpaisseur = true;
    choix.Style.ColorT = C->Color;
    choix.Style.Width = C->Width;
    choix.Style.StyleL = pSolid;
    if (!dialogue.Appeler(*this, choix))
        return;
    C->Color = choix.Style.ColorT;
    C->Width = choix.Style.Width;
    FichierSale();
    DessinerSurEcran([&](TDessinEcran& d) {
        // The old copy is erased with the Bézier drawer and the new curve is drawn with
        // DessinerCourbe.
        d.DessinerCourbeBezier(*ancien, 1, false);
        d.DessinerCourbe(*C, 2, false);
    });
}

// ---- wiring objects, symbols and images ----

void TChild::ModifierLabel(TLabele* L)
{
    L_mem = L;
    auto& dialogue = ServiceDialogueLabel();
    if (!dialogue.Disponible())
        return;
    std::unique_ptr<TLabele> ancien(L->Dupliquer());
    // Out-parameter: the dialog sets it when a local redraw of the label is not enough.
    bool rafraichir = false;
    if (!dialogue.Appeler(*this, *L, aModifier, rafraichir))
        return;
    FichierSale();
    if (rafraichir) {
        Rafraichir(false);
        return;
    }
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerLabel(*ancien, 1, false);
        d.DessinerLabel(*L, 2, false);
    });
}

void TChild::ModifierEntreBus(TEntreBus* En)
{
    E_mem = En;
    auto& dialogue = ServiceDialogueEntreBus();
    if (!dialogue.Disponible())
        return;
    std::unique_ptr<TEntreBus> ancien(En->Dupliquer());
    bool rafraichir = false;
    if (!dialogue.Appeler(*this, *En, aModifier, rafraichir))
        return;
    FichierSale();
    if (rafraichir) {
        Rafraichir(false);
        return;
    }
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerEntreBus(*ancien, 1);
        d.DessinerEntreBus(*En, 2);
    });
}

void TChild::ModifierSymbole(TSymbole* S, int IndCh, int IndBr, const TEvenementSouris& E, bool ASauver)
{
    // A null symbol returns before S1_mem changes.
    if (!S)
        return;
    S1_mem = S;
    // Left counts while held with other buttons, right only alone; a press with neither, such as
    // the middle button, does nothing.
    const bool gauche = E.Boutons & Qt::LeftButton;
    const bool droit = E.Exactement(Qt::RightButton);
    if (!gauche && !droit)
        return;
    // A voltage source's right click shows its stimulus; a current source
    // is not one of them.
    if (droit && S->Divers.Special == sStimuliV) {
        auto& stimuli = ServiceDialogueStimuli();
        if (stimuli.Disponible())
            stimuli.Appeler(*this, *S);
        // The right press ends here even when no stimulus dialog is available.
        return;
    }
    auto& dialogue = ServiceModifierSymbole();
    if (!dialogue.Disponible())
        return;
    // The old look in a scratch symbol of its own: Sym0 may be the ghost of
    // a placement under way.
    auto ancien = std::make_unique<TSymbole>();
    // DupliquerDans fills the scratch symbol, which is freed when the method ends.
    S->DupliquerDans(*ancien);
    TChoixModifierSymbole choix;
    choix.IndiceChamp = IndCh;
    choix.IndiceBroche = IndBr;
    choix.SauverSchema = ASauver;
    // The method does not stop on Cancel, since the dialog may still have set RafraichirChild.
    const bool ok = dialogue.Appeler(*this, *S, choix);
    // The round trip through the symbol editor may have replaced the
    // symbol: only a symbol still in the document is drawn.
    const bool present = Sch->ListS.IndexOf(S) >= 0;
    if (ok) {
        FichierSale();
        if (present && !choix.RafraichirChild)
            DessinerSurEcran([&](TDessinEcran& d) {
                d.DessinerSymbole(*ancien, 1);
                if (ancien->ImageSVG.Present)
                    d.DessinerImageSymbole(*ancien, 1);
                d.DessinerSymbole(*S, 2);
                if (S->ImageSVG.Present)
                    d.DessinerImageSymbole(*S, 2);
            });
        // After an OK the tool window is reset from the schema, whether or not the symbol is still
        // there.
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(Sch.get(), true, false);
    }
    // For example, if OK replaced the symbol, present is false and the whole view is refreshed; a
    // Cancel with RafraichirChild set also refreshes.
    if (choix.RafraichirChild || (ok && !present))
        Rafraichir(false);
}

void TChild::ModifierLogo(TLogoDV* L, TDlgActionMode AMode)
{
    Log_mem = L;
    auto& dialogue = ServiceModifierLogo();
    if (!dialogue.Disponible())
        return;
    // The copy is made through Assign into a new logo, not through a Dupliquer call.
    auto ancien = std::make_unique<TLogoDV>();
    ancien->Assign(*L);
    if (!dialogue.Appeler(*this, *L, AMode))
        return;
    FichierSale();
    // The dialog may have moved it into or out of the title block.
    if (AMode == aModifierCartouche || Sch->ListLo.IndexOf(L) < 0) {
        Rafraichir(false);
        return;
    }
    DessinerSurEcran([&](TDessinEcran& d) {
        d.DessinerLogo(*ancien, 1);
        d.DessinerLogo(*L, 2);
    });
}

// ---- the services ----

TService<bool(TChild&, TTexte&, TDlgActionMode)>& ServiceModifierTexte()
{
    // Each getter returns one function-local static built on first use. The Modifier methods check
    // Disponible() before calling Appeler, whose false result means nothing changed.
    static TService<bool(TChild&, TTexte&, TDlgActionMode)> service;
    return service;
}

TService<bool(TChild&, TZoneTexte&)>& ServiceModifierZoneTexte()
{
    static TService<bool(TChild&, TZoneTexte&)> service;
    return service;
}

TService<bool(TChild&, TZoneNote&, QPoint)>& ServiceModifierNote()
{
    static TService<bool(TChild&, TZoneNote&, QPoint)> service;
    return service;
}

TService<bool(TChild&, TDessinDaT&)>& ServiceModifierNomDat()
{
    static TService<bool(TChild&, TDessinDaT&)> service;
    return service;
}

TService<bool(TChild&, TChoixStyleDessin&)>& ServiceModifierStyleDessin()
{
    static TService<bool(TChild&, TChoixStyleDessin&)> service;
    return service;
}

TService<bool(TChild&, TLogoDV&, TDlgActionMode)>& ServiceModifierLogo()
{
    static TService<bool(TChild&, TLogoDV&, TDlgActionMode)> service;
    return service;
}

TService<bool(TChild&, TSymbole&, TChoixModifierSymbole&)>& ServiceModifierSymbole()
{
    static TService<bool(TChild&, TSymbole&, TChoixModifierSymbole&)> service;
    return service;
}

TService<void(TChild&, TSymbole&)>& ServiceDialogueStimuli()
{
    // No result: after the stimulus dialog ModifierSymbole neither marks the file modified nor
    // redraws.
    static TService<void(TChild&, TSymbole&)> service;
    return service;
}
