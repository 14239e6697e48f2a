/*
 * Delete mode of the schematic window: it finds the object under the mouse, shows the matching
 * cursor and help on move, and deletes that object on click. A single object is removed through
 * one of the Supprimer* helpers, which drop the window's references through OublierObjet before
 * FreeDelete. Wires, nets and symbols collect a set of objects that are forgotten all together and
 * pulled out of each document list in one pass by Extraire. A unique_ptr vector then owns the
 * objects and frees them. SupprimerDown and SupprimerMove search in the same order, so the help
 * and cursor shown while moving describe what a click at that spot would delete.
 */
#include "editor/child.h"

#include "editor/mdiediteur.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/indexgeometrie.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"

#include <QTextEdit>
#include <memory>
#include <unordered_set>
#include <vector>

// The delete mode. Every deletion goes the same way: the undo snapshot, the
// optional question, then the objects leave their document list and every
// reference the window holds to them, and only then are they freed. The
// screen is repainted once at the end rather than erased object by object.

namespace {

// Program cursors of the delete mode, by index.
constexpr int CurJonction = 6;
constexpr int CurLabel = 9;
constexpr int CurEntreBus = 10;
constexpr int CurFil = 11;
constexpr int CurBus = 13;
constexpr int CurSymbole = 16;
constexpr int CurTexte = 18;
constexpr int CurDatU = 22;
constexpr int CurDatI = 24;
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
constexpr int CurSupprimer = 60;
constexpr int CurBezierCbe = 64;
constexpr int CurBezierExt = 65;
constexpr int CurBezierPtc = 66;

/// Takes the objects of ASet out of AListe in one pass; they are appended to
/// AOtes, which then owns them.
void Extraire(TListObjet& AListe, const std::unordered_set<const TAncetre*>& ASet,
              std::vector<std::unique_ptr<TAncetre>>& AOtes)
{
    // The kept objects stay in their order and null entries are kept. Example: list [a, b, c] with
    // set {b} moves b into AOtes and rebuilds the list as [a, c].
    std::vector<TAncetre*> garde;
    garde.reserve(size_t(AListe.Count()));
    for (TAncetre* o : AListe) {
        if (o && ASet.count(o))
            AOtes.emplace_back(o);
        else
            garde.push_back(o);
    }
    // When no object matched, the list is left untouched rather than cleared and refilled.
    if (int(garde.size()) == AListe.Count())
        return;
    AListe.Clear();
    for (TAncetre* o : garde)
        AListe.Add(o);
}

/// The labels lying on the wires (not the buses) of a net, as
/// TListFBu::ChercherLabelSurLesFil finds them, through an index of the
/// labels' points: a large net with many labels stays linear.
std::vector<TLabele*> LabelsSurReseau(const TListLab& ALabels, const TListFBu& AReseau)
{
    // The index maps a sheet and a point to the label's position in ALabels, which is later used
    // as the id.
    TIndexPoints index;
    for (int i = 0; i < ALabels.Count(); ++i)
        if (const TLabele* l = ALabels.Label(i))
            index.Ajouter(l->GetFolio(), l->Pos(), i);
    index.Finaliser();
    // One flag per label, so a label touched by several wires is reported once; the result follows
    // the order of the label list.
    std::vector<char> dessus(size_t(ALabels.Count()), 0);
    for (int i = 0; i < AReseau.Count(); ++i)
        if (const TFilBus* f = AReseau.FilBus(i); f && f->IsFil())
            index.SurSegment(f->GetFolio(), f->A1, f->A2, [&](int id) { dessus[size_t(id)] = 1; });
    std::vector<TLabele*> r;
    for (int i = 0; i < ALabels.Count(); ++i)
        if (dessus[size_t(i)])
            r.push_back(ALabels.Label(i));
    return r;
}

}  // namespace

/// The snapshot first, then the question when asked for: a "No" still leaves
/// the undo step.
static bool ConfirmerSuppression(TChild& C, const QString& ANom)
{
    C.Sauver(ANom);
    // When the confirmation option is off, every deletion goes ahead without a question.
    if (!Options.ConfirmerDelete)
        return true;
    return AfficherMessageDlg(ANom + QStringLiteral(" ?"), mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void TChild::SupprimerJonction(TJonction* J)
{
    OublierObjet(J);
    // Forgetting comes before FreeDelete, so no window pointer is left to freed memory.
    Sch->ListJ.FreeDelete(J);
}

void TChild::SupprimerLabel(TLabele* L)
{
    OublierObjet(L);
    Sch->ListLa.FreeDelete(L);
}

void TChild::SupprimerEntreBus(TEntreBus* En)
{
    OublierObjet(En);
    Sch->ListE.FreeDelete(En);
}

void TChild::SupprimerDat(TDessinDaT* D)
{
    OublierObjet(D);
    Sch->ListDat.FreeDelete(D);
}

void TChild::SupprimerDst(TDessinDsT* D, bool ACartouche)
{
    OublierObjet(D);
    // Title-block objects are taken from the active sheet's own lists rather than from the
    // document lists.
    if (!ACartouche) {
        Sch->ListDst.FreeDelete(D);
    } else if (TFolio* f = Sch->GetFolio(Sch->Dive.FActif)) {
        f->LCartoucheDst.FreeDelete(D);
    }
}

void TChild::SupprimerCourbe(TDessinCourbe* D)
{
    OublierObjet(D);
    Sch->ListDcb.FreeDelete(D);
}

void TChild::SupprimerTexte(TTexte* T, bool ACartouche)
{
    OublierObjet(T);
    if (!ACartouche) {
        Sch->ListT.FreeDelete(T);
    } else if (TFolio* f = Sch->GetFolio(Sch->Dive.FActif)) {
        f->LCartoucheTex.FreeDelete(T);
    }
}

void TChild::SupprimerZoneTexte(TZoneTexte* Z)
{
    OublierObjet(Z);
    Sch->ListZt.FreeDelete(Z);
}

void TChild::SupprimerNote(TZoneNote* N)
{
    OublierObjet(N);
    // The hover box may be showing this note's text.
    if (RichEditNote)
        RichEditNote->hide();
    Sch->ListZn.FreeDelete(N);
}

void TChild::SupprimerLogo(TLogoDV* L, bool ACartouche)
{
    OublierObjet(L);
    if (!ACartouche) {
        Sch->ListLo.FreeDelete(L);
    } else if (TFolio* f = Sch->GetFolio(Sch->Dive.FActif)) {
        f->LCartoucheLog.FreeDelete(L);
    }
}

void TChild::SupprimerFilBus(const TEvenementSouris& E, TFilBus* F)
{
    std::unordered_set<const TAncetre*> oter;
    std::vector<std::unique_ptr<TAncetre>> otes;
    // The left button removes one segment and the right button removes the whole net; any other
    // button combination returns without changing anything.
    if (E.Exactement(Qt::LeftButton)) {
        // One segment: its labels, and the junctions on it that the
        // remaining wires no longer need.
        oter.insert(F);
        // LLab is a member list used here as scratch space: it is cleared before it is filled and
        // again after use.
        LLab.Clear();
        F->LabelSurLeFil(Sch->ListLa, LLab);
        for (TAncetre* l : LLab)
            oter.insert(l);
        // The temporary list holds F alone, so the list-level junction search covers only this
        // segment. It is emptied right after the search.
        TListFBu seul;
        seul.Add(F);
        TListObjet jonctions;
        seul.ChercherJonctionSurLesFil(Sch->ListJ, jonctions);
        seul.Clear();
        // The need is judged without the segment.
        const int i = Sch->ListF.IndexOf(F);
        // F is taken out at its index and put back at the same index, so the list order is
        // unchanged; its real removal happens later through Extraire.
        Sch->ListF.Delete(i);
        for (TAncetre* o : jonctions)
            if (auto* j = dynamic_cast<TJonction*>(o); j && !Sch->ListF.JonctionUtile(*j))
                oter.insert(j);
        Sch->ListF.Insert(i, F);
        LLab.Clear();
    } else if (E.Exactement(Qt::RightButton)) {
        // ChercherReseau fills LFil and LJon with the net's wires and junctions.
        ChercherReseau(F);
        LLab.Clear();
        const std::vector<TLabele*> labels = LabelsSurReseau(Sch->ListLa, LFil);
        // When the user declines a net that spans several sheets, the lists are cleared and
        // nothing is removed, but the undo snapshot taken by the caller stays.
        if (!LFil.FilSurMemeFeuille()
            && AfficherMessageDlg(QStringLiteral("Cet équipotentiel s'étend sur sur plusieurs feuilles.\r"
                                                 "Etes vous sur de vouloir poursuivre ?"),
                                  mtConfirmation, mbYes | mbNo, 0)
                   != mrYes) {
            LFil.Clear();
            LJon.Clear();
            return;
        }
        for (TAncetre* o : LFil)
            oter.insert(o);
        for (TAncetre* o : LJon)
            oter.insert(o);
        for (TLabele* l : labels)
            oter.insert(l);
        LFil.Clear();
        LJon.Clear();
    } else {
        return;
    }
    // References go first, then the objects leave the wire, junction and label lists.
    OublierObjets(oter);
    Extraire(Sch->ListF, oter, otes);
    Extraire(Sch->ListJ, oter, otes);
    Extraire(Sch->ListLa, oter, otes);
    // otes frees them here, after every reference went.
}

void TChild::SupprimerSymbole(bool ATout, TSymbole* S)
{
    std::unordered_set<const TAncetre*> oter{S};
    std::vector<std::unique_ptr<TAncetre>> otes;
    // ATout also takes the wires found on the symbol and its bus entries; without it, only the
    // symbol itself goes.
    if (ATout) {
        // The records of ListT1 are ours; the wires they name are the
        // document's.
        ListT1.Clear();
        ListT2.Clear();
        TListeProprio<TListObjet> fils;
        Sch->ListF.ChercherFilSurSymbole(*S, fils);
        for (TAncetre* o : fils)
            if (auto* d = dynamic_cast<TDeleteF*>(o); d && d->F)
                oter.insert(d->F);
        TListObjet entrees;
        Sch->ListE.ChercherEntreBusSurSymbole(*S, entrees);
        for (TAncetre* o : entrees)
            oter.insert(o);
    }
    OublierObjets(oter);
    Extraire(Sch->ListS, oter, otes);
    Extraire(Sch->ListF, oter, otes);
    Extraire(Sch->ListE, oter, otes);
    // The objects are freed before InitTool runs, so the tool is set up on the document without
    // them.
    otes.clear();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
}

void TChild::SupprimerDown(const TEvenementSouris& E)
{
    TPoint pg;
    // pg is the point in schematic coordinates and pe the raw screen point; each search takes the
    // form it needs.
    EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    TPositionSD pos = pNul;
    int genre = -1;
    // Ctrl on a text, a zone or a note follows its web link instead.
    const bool lien = E.Shift.testFlag(Qt::ControlModifier);
    // Found: an undo step was taken (or a link followed); confirmed: the
    // document changed.
    bool trouve = true;
    bool confirme = false;
    // Each call takes an undo snapshot and stores whether the user confirmed, even when the answer
    // is No.
    auto demander = [&](const QString& ANom) { return confirme = ConfirmerSuppression(*this, ANom); };
    // The first match in this chain wins, so a text over a wire is the object deleted, not the
    // wire.
    if (TZoneTexte* z = ChercherZoneTexte(pe)) {
        if (lien)
            SuivreLienZone(*z);
        else if (demander(QStringLiteral("Supprimer la zone de texte")))
            SupprimerZoneTexte(z);
    } else if (TTexte* t = ChercherTexte(pe)) {
        if (lien)
            SuivreLienTexte(*t);
        else if (demander(QStringLiteral("Supprimer le texte")))
            SupprimerTexte(t, false);
    } else if (TDessinDaT* d = ChercherDat(pg, pe, pos, genre)) {
        if (demander(QStringLiteral("Supprimer le dessin")))
            SupprimerDat(d);
    } else if (TDessinDsT* d = ChercherDst(pg, pe, pos, genre)) {
        if (demander(QStringLiteral("Supprimer le dessin")))
            SupprimerDst(d);
    } else if (auto* c = dynamic_cast<TDessinCourbe*>(ChercherCourbe(pg, pos))) {
        if (demander(QStringLiteral("Supprimer la courbe de Bézier")))
            SupprimerCourbe(c);
    } else if (TLabele* l = ChercherLabel(pg)) {
        if (demander(QStringLiteral("Supprimer le label")))
            SupprimerLabel(l);
    } else if (TJonction* j = ChercherJonction(pg)) {
        if (demander(QStringLiteral("Supprimer Supprimer la jonction")))
            SupprimerJonction(j);
    } else if (TEntreBus* en = ChercherEntreBus(pg, pos)) {
        if (demander(QStringLiteral("Supprimer l'entrée de bus")))
            SupprimerEntreBus(en);
    } else if (TFilBus* b = ChercherBus(pg, pos)) {
        if (demander(QStringLiteral("Supprimer le bus")))
            SupprimerFilBus(E, b);
    } else if (TFilBus* f = ChercherFil(pg, pos)) {
        if (demander(QStringLiteral("Supprimer le fil")))
            SupprimerFilBus(E, f);
    } else {
        int indBro = -1;
        int numChamp = -1;
        if (TSymbole* s = ChercherSymbole(pg, pe, indBro, numChamp, true)) {
            const QString nom = QStringLiteral("Supprimer ") + s->Champ[1].Text + QStringLiteral(" (")
                                + s->Champ[2].Text + QStringLiteral(")");
            if (demander(nom))
                SupprimerSymbole(E.Exactement(Qt::LeftButton), s);
        } else {
            // An image declined lets the search go on: a note or a
            // title-block object under it is asked about next.
            bool image = false;
            if (TLogoDV* lo = ChercherLogo(pg, pe, pos)) {
                image = true;
                if (demander(QStringLiteral("Supprimer l'image")))
                    SupprimerLogo(lo, false);
            }
            // This part runs when no image was found, or when the user declined the image.
            if (!confirme) {
                if (TZoneNote* n = ChercherNote(pg)) {
                    if (lien)
                        SuivreLienZone(*n);
                    else if (demander(QStringLiteral("Supprimer la note")))
                        SupprimerNote(n);
                } else if (TTexte* tc = ChercherTexteCartouche(pe)) {
                    if (lien)
                        SuivreLienTexte(*tc);
                    else if (demander(QStringLiteral("Supprimer le texte (cartouche)")))
                        SupprimerTexte(tc, true);
                } else if (TDessinDsT* dc = ChercherDstCartouche(pg, pe, pos, genre)) {
                    if (demander(QStringLiteral("Supprimer le dessin (cartouche)")))
                        SupprimerDst(dc, true);
                } else if (TLogoDV* lc = ChercherLogoCartouche(pg, pe, pos)) {
                    if (demander(QStringLiteral("Supprimer l'image (cartouche)")))
                        SupprimerLogo(lc, true);
                } else {
                    // Nothing matched here, so the click counts as found only if an image was
                    // declined.
                    trouve = image;
                }
            }
        }
    }
    if (!trouve) {
        // A right click on empty space opens the action menu instead of deleting.
        if (E.Exactement(Qt::RightButton))
            AfficherMenuAction(E.Ecran);
        else
            MessageBarreEtat(QStringLiteral("il n'y a pas d'objet ici"));
        return;
    }
    // The undo menu is refreshed even after a No, because a snapshot was already taken.
    ActualiserMenuEditionAnnuler();
    if (!confirme)
        return;
    FichierSale();
    Rafraichir(false);
}

void TChild::SupprimerMove(const TEvenementSouris& E)
{
    TPoint pg;
    EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    TPositionSD pos = pNul;
    int genre = -1;
    const QString fin = QStringLiteral("Fin");
    const QString supprimer = QStringLiteral("Supprimer");
    const QString suivre = QStringLiteral("CTRL + Clic: Suivre le lien internet");
    int indBro = -1;
    int numChamp = -1;
    if (ChercherZoneTexte(pe)) {
        ChoisirCurseur(CurZoneTexte);
        AfficherAideSouris(QStringLiteral("Supprimer la zone de texte"), {}, {}, suivre);
    } else if (ChercherTexte(pe)) {
        ChoisirCurseur(CurTexte);
        AfficherAideSouris(QStringLiteral("Supprimer le texte"), {}, {}, suivre);
    } else if (ChercherDat(pg, pe, pos, genre)) {
        // A genre not listed here leaves the current cursor unchanged, and no help is shown for
        // drawings.
        if (genre == dat_fct)
            ChoisirCurseur(CurDatFct);
        else if (genre == dat_flI)
            ChoisirCurseur(CurDatI);
        else if (genre == dat_flV || genre == dat_flD)
            ChoisirCurseur(CurDatU);
    } else if (ChercherDst(pg, pe, pos, genre)) {
        if (genre == dst_rect)
            ChoisirCurseur(CurDstRe);
        else if (genre == dst_recA)
            ChoisirCurseur(CurDstRa);
        else if (genre == dst_lign)
            ChoisirCurseur(CurDstLi);
        else if (genre == dst_cerc)
            ChoisirCurseur(CurDstCe);
    } else if (ChercherCourbe(pg, pos)) {
        // The ends A1 and A2 show one cursor and the control points Pc1 and Pc2 another; any other
        // spot on the curve shows the curve cursor.
        ChoisirCurseur(pos == BzA1 || pos == BzA2     ? CurBezierExt
                       : pos == BzPc1 || pos == BzPc2 ? CurBezierPtc
                                                      : CurBezierCbe);
    } else if (ChercherLabel(pg)) {
        ChoisirCurseur(CurLabel);
        AfficherAideSouris(supprimer, {}, fin, {});
    } else if (ChercherJonction(pg)) {
        ChoisirCurseur(CurJonction);
        AfficherAideSouris(supprimer, {}, fin, {});
    } else if (ChercherEntreBus(pg, pos)) {
        ChoisirCurseur(CurEntreBus);
        AfficherAideSouris(supprimer, {}, fin, {});
    } else if (ChercherBus(pg, pos)) {
        ChoisirCurseur(CurBus);
        AfficherAideSouris(QStringLiteral("Supprimer le segment"), QStringLiteral("Supprimer le bus entier"), fin, {});
    } else if (ChercherFil(pg, pos)) {
        ChoisirCurseur(CurFil);
        AfficherAideSouris(QStringLiteral("Supprimer le segment"), QStringLiteral("Supprimer le fil entier"), fin, {});
    } else if (ChercherSymbole(pg, pe, indBro, numChamp, true)) {
        ChoisirCurseur(CurSymbole);
        AfficherAideSouris(QStringLiteral("Supprimer aussi les fils"), QStringLiteral("Garder les fils"), fin, {});
    } else if (ChercherLogo(pg, pe, pos)) {
        ChoisirCurseur(CurImage);
        AfficherAideSouris(QStringLiteral("Supprimer l'image"), {}, fin, {});
    } else if (ChercherNote(pg)) {
        ChoisirCurseur(CurZoneNote);
        AfficherAideSouris(QStringLiteral("Supprimer la note"), {}, fin, suivre);
    } else if (ChercherTexteCartouche(pe)) {
        ChoisirCurseur(CurCarTexte);
        AfficherAideSouris(QStringLiteral("Supprimer le texte [ Cartouche ]"), {}, {}, suivre);
    } else if (ChercherDstCartouche(pg, pe, pos, genre)) {
        if (genre == dst_rect)
            ChoisirCurseur(CurDstCarRe);
        else if (genre == dst_recA)
            ChoisirCurseur(CurDstCarRa);
        else if (genre == dst_lign)
            ChoisirCurseur(CurDstCarLi);
        else if (genre == dst_cerc)
            ChoisirCurseur(CurDstCarCe);
    } else if (ChercherLogoCartouche(pg, pe, pos)) {
        ChoisirCurseur(CurCarLogo);
    } else {
        // With nothing under the mouse, the general delete cursor is shown and the status bar is
        // emptied.
        ChoisirCurseur(CurSupprimer);
        AfficherBarreEtat(QString());
    }
}
