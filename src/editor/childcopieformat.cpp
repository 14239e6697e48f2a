#include "editor/child.h"

#include "editor/ecran.h"
#include "editor/mdiediteur.h"
#include "foundation/messages.h"
#include "foundation/police.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/setfolio.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/labele.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <optional>

// The copy-formatting mode: the first left click picks a model, each later
// left click gives the model's font, line style or colours to an object of
// the same kind, one undo step each. The model is a reference into the
// document, so it is looked up in its list before every use: an object
// deleted or an undo since then leaves the tool without a model.

namespace {

constexpr int CommandeCopierMEF = 604;
const QString NomCommande = QStringLiteral("Copier la mise en forme");

// Program cursors of the mode, by index.
constexpr int CurLabel = 9;
constexpr int CurEntreBus = 10;
constexpr int CurSymbole = 16;
constexpr int CurTexte = 18;
constexpr int CurDatU = 22;
constexpr int CurDatI = 24;
constexpr int CurDatFct = 28;
constexpr int CurDstRa = 33;
constexpr int CurDstRe = 34;
constexpr int CurDstLi = 38;
constexpr int CurZoneTexte = 42;
constexpr int CurDstCe = 44;
constexpr int CurCopierMEF0 = 61;
constexpr int CurCopierMEF1 = 62;
constexpr int CurBezierCbe = 64;

/// The word that names a kind to the user.
QString MotGenre(TTypeObjet AType)
{
    switch (AType) {
    case toTexte:
        return QStringLiteral("Texte");
    case toZoneTexte:
        return QStringLiteral("Zone de texte");
    case toDessinDst:
        return QStringLiteral("Dessin Dst");
    case toDessinDat:
        return QStringLiteral("Dessin Dat");
    case toDessinCourbe:
        return QStringLiteral("Courbe");
    case toSymbole:
        return QStringLiteral("Symbole");
    case toLabel:
        return QStringLiteral("Label");
    case toEntreBus:
        return QStringLiteral("Entrée de bus");
    }
    return QString();
}

/// An object the mode found under the pointer: its kind, its cursor (-1
/// leaves the cursor as it is) and its status text.
struct TObjetMEF
{
    TTypeObjet Type = toTexte;
    TAncetre* Objet = nullptr;
    int Curseur = -1;
    QString Info;
};

/// The first object under the pointer in the mode's order; with AGenre only
/// an object of that kind.
std::optional<TObjetMEF> ChercherObjetMEF(TChild& C, TPoint Pg, TPoint Pe, std::optional<TTypeObjet> AGenre)
{
    const auto voulu = [&](TTypeObjet t) { return !AGenre || *AGenre == t; };
    TPositionSD pos = pNul;
    int genre = -1;
    if (voulu(toTexte))
        if (TTexte* t = C.ChercherTexte(Pe))
            return TObjetMEF{toTexte, t, CurTexte, QStringLiteral("Texte: ") + t->TexteInfo(TexteFolio(t->Folio(), 3))};
    if (voulu(toZoneTexte))
        if (TZoneTexte* z = C.ChercherZoneTexte(Pe))
            return TObjetMEF{toZoneTexte, z, CurZoneTexte,
                             QStringLiteral("Zone de texte: ") + z->TexteInfo(TexteFolio(z->Folio(), 3))};
    if (voulu(toDessinDst))
        if (TDessinDsT* d = C.ChercherDst(Pg, Pe, pos, genre)) {
            const int curseur = genre == dst_rect   ? CurDstRe
                                : genre == dst_recA ? CurDstRa
                                : genre == dst_lign ? CurDstLi
                                : genre == dst_cerc ? CurDstCe
                                                    : -1;
            return TObjetMEF{toDessinDst, d, curseur,
                             QStringLiteral("Dessin Dst: ") + d->TexteInfo(TexteFolio(d->Folio(), 3))};
        }
    if (voulu(toDessinDat))
        if (TDessinDaT* d = C.ChercherDat(Pg, Pe, pos, genre)) {
            const int curseur = genre == dat_fct                       ? CurDatFct
                                : genre == dat_flI                     ? CurDatI
                                : genre == dat_flV || genre == dat_flD ? CurDatU
                                                                       : -1;
            return TObjetMEF{toDessinDat, d, curseur,
                             QStringLiteral("Dessin Dat: ") + d->TexteInfo(TexteFolio(d->Folio(), 3))};
        }
    if (voulu(toDessinCourbe))
        if (auto* c = dynamic_cast<TDessinCourbe*>(C.ChercherCourbe(Pg, pos)))
            return TObjetMEF{toDessinCourbe, c, CurBezierCbe,
                             QStringLiteral("Courbe: ") + c->TexteInfo(TexteFolio(c->Folio(), 3))};
    if (voulu(toSymbole)) {
        int indBro = -1;
        int numChamp = -1;
        if (TSymbole* s = C.ChercherSymbole(Pg, Pe, indBro, numChamp, true))
            return TObjetMEF{toSymbole, s, CurSymbole, QStringLiteral("Symbole: ") + s->TexteInfo_sansGNF(0)};
    }
    if (voulu(toLabel))
        if (TLabele* l = C.ChercherLabel(Pg))
            return TObjetMEF{toLabel, l, CurLabel, QStringLiteral("Numéro: ") + l->TexteInfo()};
    if (voulu(toEntreBus))
        if (TEntreBus* e = C.ChercherEntreBus(Pg, pos))
            return TObjetMEF{toEntreBus, e, CurEntreBus, QStringLiteral("Entrée de bus: ") + e->TexteInfo()};
    return std::nullopt;
}

/// The document list that holds the objects of a kind.
const TListObjet& ListeDuGenre(const TSchema& S, TTypeObjet AType)
{
    switch (AType) {
    case toTexte:
        return S.ListT;
    case toZoneTexte:
        return S.ListZt;
    case toDessinDst:
        return S.ListDst;
    case toDessinDat:
        return S.ListDat;
    case toDessinCourbe:
        return S.ListDcb;
    case toSymbole:
        return S.ListS;
    case toLabel:
        return S.ListLa;
    case toEntreBus:
        break;
    }
    return S.ListE;
}

/// The model's look given to the target, both of kind AType; the target
/// keeps its place, its texts and its angle.
void CopierLook(TTypeObjet AType, const TAncetre& AModele, TAncetre& ACible)
{
    switch (AType) {
    case toTexte:
    case toZoneTexte:
        CopierPolice(static_cast<const TCustomTexte&>(AModele).Police, static_cast<TCustomTexte&>(ACible).Police);
        return;
    case toDessinDst:
        static_cast<TDessinDsT&>(ACible).Style = static_cast<const TDessinDsT&>(AModele).Style;
        return;
    case toDessinDat: {
        const auto& m = static_cast<const TDessinDaT&>(AModele);
        auto& c = static_cast<TDessinDaT&>(ACible);
        c.Style = m.Style;
        CopierPolice(m.Police, c.Police);
        return;
    }
    case toDessinCourbe: {
        const auto& m = static_cast<const TDessinCourbe&>(AModele);
        auto& c = static_cast<TDessinCourbe&>(ACible);
        c.Color = m.Color;
        c.Width = m.Width;
        return;
    }
    case toSymbole:
        static_cast<TSymbole&>(ACible).AssignCarac(static_cast<const TSymbole&>(AModele));
        return;
    case toLabel:
        CopierPolice(static_cast<const TLabele&>(AModele).Police, static_cast<TLabele&>(ACible).Police);
        return;
    case toEntreBus:
        static_cast<TEntreBus&>(ACible).AssignCarac(static_cast<const TEntreBus&>(AModele));
        return;
    }
}

/// One object of a kind drawn in a draw mode.
void DessinerObjetMEF(TDessinEcran& D, TTypeObjet AType, const TAncetre& AObjet, int AMode)
{
    switch (AType) {
    case toTexte:
        D.DessinerTexte(static_cast<const TTexte&>(AObjet), AMode, false);
        return;
    case toZoneTexte:
        D.DessinerZoneTexte(static_cast<const TZoneTexte&>(AObjet), AMode, false);
        return;
    case toDessinDst:
        D.DessinerDst(static_cast<const TDessinDsT&>(AObjet), AMode);
        return;
    case toDessinDat:
        D.DessinerDat(static_cast<const TDessinDaT&>(AObjet), AMode, false);
        return;
    case toDessinCourbe:
        D.DessinerCourbe(static_cast<const TDessinCourbe&>(AObjet), AMode, false);
        return;
    case toSymbole:
        D.DessinerSymbole(static_cast<const TSymbole&>(AObjet), AMode);
        return;
    case toLabel:
        D.DessinerLabel(static_cast<const TLabele&>(AObjet), AMode, false);
        return;
    case toEntreBus:
        D.DessinerEntreBus(static_cast<const TEntreBus&>(AObjet), AMode);
        return;
    }
}

}  // namespace

TAncetre* TChild::ModeleCopierMEF()
{
    TAncetre* m = ModeCopierMEF.Modele;
    if (First || !m)
        return nullptr;
    if (!ListeDuGenre(*Sch, ModeCopierMEF.TypeModele).IsDansListe(m)) {
        ModeCopierMEF.Modele = nullptr;
        First = true;
        return nullptr;
    }
    return m;
}

void TChild::CopierMiseEnFormeFin()
{
    ModeCopierMEF = TModeCopierMEF{};
}

void TChild::CopierMiseEnFormeDown(const TEvenementSouris& E)
{
    if (E.Exactement(Qt::RightButton)) {
        // The command again, as its button would enter it: no model.
        TerminerMode(true);
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->PositionnerBoutonsMode(CommandeCopierMEF);
        BtnSB(CommandeCopierMEF, true, mCopierMiseEnForme);
        return;
    }
    if (!E.Exactement(Qt::LeftButton))
        return;
    TPoint pg;
    EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    TAncetre* modele = ModeleCopierMEF();
    if (!modele) {
        const std::optional<TObjetMEF> o = ChercherObjetMEF(*this, pg, pe, std::nullopt);
        if (!o)
            return;
        ModeCopierMEF.TypeModele = o->Type;
        ModeCopierMEF.Modele = o->Objet;
        First = false;
        DessinerSurEcran([&](TDessinEcran& d) { DessinerObjetMEF(d, o->Type, *o->Objet, 4); });
        AfficherMessageDlg(NomCommande + QStringLiteral(": ") + QStringLiteral("\r")
                               + QStringLiteral("Le modèle est maintenant") + QStringLiteral(": ") + MotGenre(o->Type)
                               + u'.',
                           mtConfirmation, mbOK, 0);
        // Back in its own colours: a repaint, which also restores what the
        // highlight covered.
        Rafraichir(false);
        return;
    }
    const TTypeObjet type = ModeCopierMEF.TypeModele;
    const std::optional<TObjetMEF> o = ChercherObjetMEF(*this, pg, pe, type);
    if (!o)
        return;
    Sauver(NomCommande);
    CopierLook(type, *modele, *o->Objet);
    FichierSale();
    ActualiserMenuEditionAnnuler();
    // A new font may change the object's extent: one repaint erases the
    // old look and draws the new one.
    Rafraichir(false);
}

void TChild::CopierMiseEnFormeMove(const TEvenementSouris& E)
{
    TPoint pg;
    EcranVersSchema(E.X, E.Y, pg, 2);
    const TPoint pe(E.X, E.Y);
    const TAncetre* modele = ModeleCopierMEF();
    const std::optional<TObjetMEF> o = ChercherObjetMEF(*this, pg, pe,
                                                        modele ? std::optional(ModeCopierMEF.TypeModele)
                                                               : std::nullopt);
    if (o) {
        if (o->Curseur >= 0)
            ChoisirCurseur(o->Curseur);
        AfficherBarreEtat(o->Info);
    } else if (!modele) {
        ChoisirCurseur(CurCopierMEF1);
        AfficherAideSouris(QStringLiteral("Désigner le modèle"), {}, QStringLiteral("Fin"), {});
    } else {
        ChoisirCurseur(CurCopierMEF0);
        AfficherAideSouris(QStringLiteral("Modifier l'objet, comme le modèle"),
                           QStringLiteral("Désigner un nouveau modèle"), QStringLiteral("Fin"), {});
    }
}
