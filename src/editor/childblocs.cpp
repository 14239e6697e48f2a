/*
 * Runs the block gestures of an editor window: a rectangle dragged on screen becomes a block of
 * the active sheet, which is then carried, turned, dropped, deleted, written to a file or exported
 * to the clipboard. Each mode has mouse handlers (Down, Move, Up) that share the window's state:
 * P1 and P2 hold the rectangle, Dep0 is set while the band is drawn, SelOK once a block is taken,
 * First until a read or pasted block is first placed, and Old and Nw give the carry offset. The
 * working block and the clipboard block live in EtatEditeur, and SchemaBlocTravail records which
 * document the working block references. A change is recorded through Sauver or a TEtapeAnnulation
 * guard before the sheet is altered. The clipboard picture is drawn from the block shifted to the
 * origin, then shifted back.
 */
#include "editor/child.h"

#include "editor/annuler.h"
#include "editor/ecran.h"
#include "editor/mdiediteur.h"
#include "editor/sauvegarde.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/messages.h"
#include "foundation/option.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/canvaspainter.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/dessintexte.h"
#include "model/paramcanvas.h"
#include "model/rendu.h"
#include "schematic/broche.h"
#include "schematic/dessinfolio.h"
#include "schematic/dessinsymbole.h"
#include "schematic/ecritureschema.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSvgGenerator>
#include <unordered_map>
#include <unordered_set>

// The block modes: copy, move, delete and write a block of the active sheet,
// read a block file, and copy, cut and paste a part through the clipboard
// block shared by every window.
//
// The rubber band and the carried block are the window's feedback (Retour),
// drawn with the inverting pen, so a repaint in the middle of a gesture shows
// them too. The working block references the document's objects after a
// move, delete or write selection; it owns copies after a block copy or a
// file read. The clipboard block always owns what it holds once a copy or a
// cut is done.

namespace {

const QString BlocVide = QStringLiteral("Ce bloc est vide");
const QString Juxtaposition = QStringLiteral("Juxtaposition d'un des symboles");
const QString FiltreBloc = QStringLiteral("Bloc de schéma Dravolin DVB (*.dvb)");
// Cursor number chosen when the window goes back to waiting for a new rectangle, as after a move
// is dropped or EffacerBlock runs.
constexpr int CurseurCadre = 7;

// Calls f on each non-null entry in list order, so callers never check for empty slots.
template <class T>
void Chacun(const TListObjet& l, T&& f)
{
    for (TAncetre* o : l)
        if (o)
            f(o);
}

/// Every object of the block, the wires and bus entries of its records
/// included.
std::unordered_set<const TAncetre*> ObjetsDuBlock(const TBlock& B)
{
    // The set is used for address lookups: it is passed as what moves to ChercherSuiveurs and
    // ReleverLiaisons, and as what leaves to OublierObjets.
    std::unordered_set<const TAncetre*> r;
    const auto ajouter = [&](const TListObjet& l) { Chacun(l, [&](TAncetre* o) { r.insert(o); }); };
    ajouter(B.ListS);
    // ListDF and ListDE hold deletion records, so their F and E targets go into the set, not the
    // records themselves.
    Chacun(B.ListDF, [&](TAncetre* o) { r.insert(static_cast<TDeleteF*>(o)->F); });
    Chacun(B.ListDE, [&](TAncetre* o) { r.insert(static_cast<TDeleteE*>(o)->E); });
    // The other lists hold the objects themselves and go in as they are; the casts only give the
    // initializer list a single element type.
    for (const TListObjet* l :
         {static_cast<const TListObjet*>(&B.ListJ), static_cast<const TListObjet*>(&B.ListLa),
          static_cast<const TListObjet*>(&B.ListT), static_cast<const TListObjet*>(&B.ListDst),
          static_cast<const TListObjet*>(&B.ListDat), static_cast<const TListObjet*>(&B.ListDcb),
          static_cast<const TListObjet*>(&B.ListLo), static_cast<const TListObjet*>(&B.ListZt),
          static_cast<const TListObjet*>(&B.ListZn), static_cast<const TListObjet*>(&B.LCartLog),
          static_cast<const TListObjet*>(&B.LCartTex), static_cast<const TListObjet*>(&B.LCartDst)})
        ajouter(*l);
    return r;
}

/// The clipboard picture's objects in their order: images, symbols whole,
/// wires, bus entries, junctions, labels, drawings without and with text,
/// curves, texts, text zones, then the title-block images, texts and
/// drawings. Notes are left out.
void DessinerPartie(TCanvas& CV, const TBlock& B, const TListObjet& ListFils, const TListObjet& ListEntrees)
{
    // Drawn first, so symbols, wires and the rest paint over the images; each later list covers
    // the earlier ones.
    Chacun(B.ListLo, [&](TAncetre* o) { DessinerLogo(CV, *static_cast<const TCustomLogo*>(o)); });
    Chacun(B.ListS, [&](TAncetre* o) { DessinerSymbole(CV, *static_cast<const TSymbole*>(o), true, true, true, 0); });
    Chacun(ListFils, [&](TAncetre* o) { DessinerFilBus(CV, *static_cast<const TFilBus*>(o)); });
    Chacun(ListEntrees, [&](TAncetre* o) { DessinerEntreBus(CV, *static_cast<const TEntreBus*>(o)); });
    Chacun(B.ListJ, [&](TAncetre* o) { DessinerJonction(CV, *static_cast<const TJonction*>(o)); });
    Chacun(B.ListLa, [&](TAncetre* o) { DessinerLabel(CV, *static_cast<const TLabele*>(o)); });
    Chacun(B.ListDst, [&](TAncetre* o) { DessinerDessinDsT(CV, *static_cast<const TDessinDsT*>(o)); });
    Chacun(B.ListDat, [&](TAncetre* o) { DessinerDessinDaT(CV, *static_cast<const TDessinDaT*>(o), 0); });
    Chacun(B.ListDcb, [&](TAncetre* o) { DessinerCourbe(CV, *static_cast<const TCustomCourbe*>(o)); });
    Chacun(B.ListT, [&](TAncetre* o) { DessinerTexte(CV, *static_cast<const TTexte*>(o)); });
    Chacun(B.ListZt, [&](TAncetre* o) { DessinerZoneTexte(CV, *static_cast<const TZoneTexte*>(o)); });
    Chacun(B.LCartLog, [&](TAncetre* o) { DessinerLogo(CV, *static_cast<const TCustomLogo*>(o)); });
    Chacun(B.LCartTex, [&](TAncetre* o) { DessinerTexte(CV, *static_cast<const TTexte*>(o)); });
    Chacun(B.LCartDst, [&](TAncetre* o) { DessinerDessinDsT(CV, *static_cast<const TDessinDsT*>(o)); });
}

/// The rendering state of a clipboard picture: 10 pixels per millimetre,
/// the edit options' colours, line factor, pin squares and junctions.
void PreparerRenduPressePapier()
{
    // Sets the pass state that every drawing call reads, so it must run before each picture; this
    // is why ExporterPressePapier calls it again before the SVG pass.
    DebuterPasseDessin(ParamCanvasPressePapiers(10.0, TNiveauGris(Options.Edition.ModeCouleur),
                                                Options.Edition.Epaisseur, Options.Couleur[1],
                                                Options.Jonction.Affichage));
    // Symbol colours and pin squares live in separate global state and are set together with the
    // pass.
    ParamSymbole = TParamSymbole{Options.Couleur[3], Options.Couleur[2], Options.Edition.CarreBroches};
}

}  // namespace

namespace {

/// A placed pin position on a sheet, as one key.
struct TClePin
{
    // The sheet is part of the key, so pins at the same point on different sheets never match.
    int Folio;
    int X;
    int Y;
    friend bool operator==(const TClePin&, const TClePin&) = default;
};

struct HachageClePin
{
    // Mixes the three fields by multiplying by a prime and xoring. Equal keys give equal hashes,
    // as unordered_map requires.
    std::size_t operator()(const TClePin& c) const noexcept
    {
        std::size_t h = std::hash<int>()(c.Folio);
        h = h * 1000003u ^ std::hash<int>()(c.X);
        return h * 1000003u ^ std::hash<int>()(c.Y);
    }
};

/// Whose visible pins lie at a position: the first symbol found and whether
/// another one has a pin there too.
struct TPinsPlaces
{
    // The first symbol met at the position. Plusieurs turns true only when a different symbol is
    // met there, so one symbol with two pins on the same point does not count.
    const TSymbole* Premier = nullptr;
    bool Plusieurs = false;
};

}  // namespace

// Builds an index of the placed symbols' visible pins by sheet and position, then looks up each
// visible pin of the block's symbols. Example: placed symbol A has a pin on sheet 1 at (100,200),
// and block symbol B has one there too; Premier is A, which is not B, so the result is true. When
// B is itself among the placed symbols (a move), its own pin finds Premier equal to B with
// Plusieurs false, and no overlap is reported.
bool JuxtaBlocIndexe(const TListSym& APlaces, const TListObjet& ABloc)
{
    // An empty block cannot overlap anything, so the index is never built.
    if (ABloc.IsVide())
        return false;
    std::unordered_map<TClePin, TPinsPlaces, HachageClePin> index;
    for (int i = 0; i < APlaces.Count(); ++i) {
        const TSymbole* s = APlaces.GetSymbole(i);
        if (!s)
            continue;
        for (int p = 0; p < s->LBr.Count(); ++p) {
            const TBroche* b = s->LBr.Broche(p);
            if (!b || !s->BrocheVisible(*b))
                continue;
            TPinsPlaces& e = index[TClePin{s->GetFolio(), b->Pos.X, b->Pos.Y}];
            if (!e.Premier)
                e.Premier = s;
            else if (e.Premier != s)
                e.Plusieurs = true;
        }
    }
    // Only entries that are symbols are checked; the dynamic_cast skips any other object in the
    // list.
    for (const TAncetre* o : ABloc) {
        const auto* s = dynamic_cast<const TSymbole*>(o);
        if (!s)
            continue;
        for (int p = 0; p < s->LBr.Count(); ++p) {
            const TBroche* b = s->LBr.Broche(p);
            if (!b || !s->BrocheVisible(*b))
                continue;
            const auto it = index.find(TClePin{s->GetFolio(), b->Pos.X, b->Pos.Y});
            if (it != index.end() && (it->second.Premier != s || it->second.Plusieurs))
                return true;
        }
    }
    return false;
}

// A function-local static gives one service for the whole program, created on first call. Callers
// check Disponible before Appeler and fall back to a plain message box.
TService<bool(TChild&, const QString&)>& ServiceAvisCopiePartie()
{
    static TService<bool(TChild&, const QString&)> service;
    return service;
}

// Lets the open-block dialog be supplied from outside. Btn_BlockLire uses its own file dialog when
// nothing is available here.
TService<QString(TChild&)>& ServiceDialogueOuvrirBloc()
{
    static TService<QString(TChild&)> service;
    return service;
}

// ---- the clipboard picture ----

void ExporterPressePapier(const TBlock& B, const TListObjet& ListFils, const TListObjet& ListEntrees,
                          const QString& ANomSvg, TPoint AEtendue)
{
    // The pixel size is the extent divided by 10, with at least 1 so that a flat part still gives
    // a valid image. Example: an extent of 2345 x 5 gives 234 x 1 pixels.
    const int largeur = std::max(1, AEtendue.X / 10);
    const int hauteur = std::max(1, AEtendue.Y / 10);
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    // A null image means allocation failed. The error is thrown before anything is put on the
    // clipboard.
    if (image.isNull())
        throw EDravolin(
            QStringLiteral("Image trop grande pour le presse-papiers: %1 x %2 pixels").arg(largeur).arg(hauteur));
    // RGB32 has no transparency, so the background is filled white before drawing.
    image.fill(Qt::white);
    PreparerRenduPressePapier();
    {
        // The painter is destroyed at the end of this scope, so the image is finished before
        // setImageData copies it.
        TCanvasPainter canvas(&image);
        DessinerPartie(canvas, B, ListFils, ListEntrees);
    }
    // Created with new because the clipboard takes ownership in setMimeData. Until then, every
    // exit path must delete it, as the catch below does.
    auto* donnees = new QMimeData;
    donnees->setImageData(image);
    if (Options.Export_FormatWMF) {
        // Linux has no system metafile: the vector picture is SVG, drawn by
        // the same painter as the bitmap.
        QByteArray svg;
        {
            // This scope ends the painter first, then the generator and the buffer, so svg holds
            // the whole document when it is read below.
            QBuffer tampon(&svg);
            tampon.open(QIODevice::WriteOnly);
            QSvgGenerator generateur;
            generateur.setOutputDevice(&tampon);
            generateur.setSize(QSize(largeur, hauteur));
            generateur.setViewBox(QRect(0, 0, largeur, hauteur));
            // 10 pixels per mm: the picture keeps the part's size in mm.
            generateur.setResolution(254);
            generateur.setTitle(QStringLiteral("Dravolin"));
            // The second pass needs the rendering state set again, exactly as the bitmap pass did.
            PreparerRenduPressePapier();
            TCanvasPainter canvas(&generateur);
            DessinerPartie(canvas, B, ListFils, ListEntrees);
        }
        donnees->setData(QStringLiteral("image/svg+xml"), svg);
        // A file is written only when an export option asks for one and a name beside the saved
        // document was found.
        if ((Options.Export_FichierWMF || Options.Export_FichierEMF) && !ANomSvg.isEmpty()) {
            try {
                EcrireFichierAtomique(ANomSvg, svg);
            } catch (...) {
                // The mime data is not owned yet, so it is freed before the error goes on; nothing
                // reaches the clipboard.
                delete donnees;
                throw;
            }
        }
    }
    QGuiApplication::clipboard()->setMimeData(donnees);
}

void TChild::ExporterBlock(TBlock& B)
{
    TPoint a;
    TPoint c;
    // P1 and P2 are screen points. They are converted with the same snapping argument 2 as
    // CreerBlock, so the picture frames exactly what the block was taken from.
    EcranVersSchema(P1.X, P1.Y, a, 2);
    EcranVersSchema(P2.X, P2.Y, c, 2);
    ExporterBlockRectangle(B, a, c);
}

void TChild::ExporterBlockRectangle(TBlock& B, TPoint A, TPoint C)
{
    Sch->ActualiserTexteChamp();
    // ListT1 and ListT2 are the window's shared scratch lists. They are emptied before and after
    // use so that no other code finds them filled.
    ListT1.Clear();
    ListT2.Clear();
    // Stretched wires and bus entries stay out of the picture.
    for (TAncetre* o : B.ListDF)
        if (auto* r = static_cast<TDeleteF*>(o); r->AutoConnect)
            ListT1.Add(r->F);
    for (TAncetre* o : B.ListDE)
        if (auto* r = static_cast<TDeleteE*>(o); r->AutoConnect)
            ListT2.Add(r->E);
    // The corners may come in any order from the drag. Example: A (500,300) and C (200,900) give
    // mini (200,300) and an extent of (300,600).
    const TPoint mini(std::min(A.X, C.X), std::min(A.Y, C.Y));
    const TPoint maxi(std::max(A.X, C.X), std::max(A.Y, C.Y));
    const TPoint etendue(SubChk(maxi.X, mini.X), SubChk(maxi.Y, mini.Y));
    // The SVG file goes beside a saved document only, never into the working
    // folder.
    QString nomSvg;
    // For a new document or a relative name, nomSvg stays empty and no file is written. For
    // /d/plan.sch, the file would be /d/plan.svg.
    if (!NewFile && !Sch->FileName.isEmpty() && QFileInfo(Sch->FileName).isAbsolute())
        nomSvg = QFileInfo(Sch->FileName)
                     .dir()
                     .filePath(QFileInfo(Sch->FileName).completeBaseName() + QStringLiteral(".svg"));
    // The block is shifted so its top-left lands on the picture's origin. The shift back below
    // runs after success and after a reported EDravolin.
    B.Deplacer(TPoint(-mini.X, -mini.Y));
    try {
        ExporterPressePapier(B, ListT1, ListT2, nomSvg, etendue);
    } catch (const EDravolin& e) {
        // The picture is lost, not the part: the gesture goes on.
        AfficherMessageDlg(e.Message(), mtError, mbOK, 0);
    }
    B.Deplacer(mini);
    ListT1.Clear();
    ListT2.Clear();
}

// ---- drawing a block on the window ----

void TChild::DessinerBlock(TDessinEcran& d, const TBlock& B, int AMode, bool AvecSymboles, bool ACadres)
{
    // Draws each list of the block in one mode; the deletion records are drawn through their F and
    // E. This file passes mode 0 for the carried ghost, 1 just before objects are lifted or
    // removed, and 2 when they are drawn in place.
    Chacun(B.ListLo, [&](TAncetre* o) { d.DessinerLogo(*static_cast<const TLogoDV*>(o), AMode); });
    if (AvecSymboles)
        Chacun(B.ListS, [&](TAncetre* o) { d.DessinerSymbole(*static_cast<const TSymbole*>(o), AMode); });
    Chacun(B.ListDF, [&](TAncetre* o) { d.DessinerFilBus(*static_cast<TDeleteF*>(o)->F, AMode); });
    Chacun(B.ListDE, [&](TAncetre* o) { d.DessinerEntreBus(*static_cast<TDeleteE*>(o)->E, AMode); });
    Chacun(B.ListJ, [&](TAncetre* o) { d.DessinerJonction(*static_cast<const TJonction*>(o), AMode); });
    Chacun(B.ListLa, [&](TAncetre* o) { d.DessinerLabel(*static_cast<const TLabele*>(o), AMode, ACadres); });
    Chacun(B.ListDst, [&](TAncetre* o) { d.DessinerDst(*static_cast<const TDessinDsT*>(o), AMode); });
    Chacun(B.ListDat, [&](TAncetre* o) { d.DessinerDat(*static_cast<const TDessinDaT*>(o), AMode, ACadres); });
    Chacun(B.ListDcb, [&](TAncetre* o) { d.DessinerCourbe(*static_cast<const TCustomCourbe*>(o), AMode, false); });
    Chacun(B.ListT, [&](TAncetre* o) { d.DessinerTexte(*static_cast<const TTexte*>(o), AMode, ACadres); });
    Chacun(B.ListZt, [&](TAncetre* o) { d.DessinerZoneTexte(*static_cast<const TZoneTexte*>(o), AMode, ACadres); });
    Chacun(B.ListZn, [&](TAncetre* o) { d.DessinerNote(*static_cast<const TZoneNote*>(o), AMode); });
    Chacun(B.LCartLog, [&](TAncetre* o) { d.DessinerLogo(*static_cast<const TLogoDV*>(o), AMode); });
    Chacun(B.LCartTex, [&](TAncetre* o) { d.DessinerTexte(*static_cast<const TTexte*>(o), AMode, ACadres); });
    Chacun(B.LCartDst, [&](TAncetre* o) { d.DessinerDst(*static_cast<const TDessinDsT*>(o), AMode); });
}

// ---- shared steps ----

bool TChild::CreerBlock(TBlock& B, TPoint A, TPoint C, bool GarderExt)
{
    TPoint a;
    TPoint c;
    EcranVersSchema(A.X, A.Y, a, 2);
    EcranVersSchema(C.X, C.Y, c, 2);
    // Both corners are converted to sheet coordinates, then the block is filled from the active
    // document.
    const bool plein = B.Creer(*Sch, a, c, Accro, GarderExt);
    // Only the working block records a document: a filled block is tied to Sch and an empty one to
    // nothing, so OublierBlocTravail later knows whether it references this document.
    if (&B == EtatEditeur.BlocTravail.get())
        EtatEditeur.SchemaBlocTravail = plein ? Sch.get() : nullptr;
    return plein;
}

void TChild::OublierBlocTravail()
{
    // The working block is shared by all windows. It is cleared only when it references this
    // window's current document, so an undo here leaves a block taken in another window alone.
    if (EtatEditeur.SchemaBlocTravail && EtatEditeur.SchemaBlocTravail == Sch.get()) {
        EtatEditeur.BlocTravail->Clear();
        EtatEditeur.BlocTravail->Valide = false;
        EtatEditeur.SchemaBlocTravail = nullptr;
    }
}

void TChild::DebuterRectangleBlock(const TEvenementSouris& E)
{
    // Both corners start at the press point, so the first band drawn covers a single point.
    P1 = P2 = TPoint(E.X, E.Y);
    Valide = true;
    // The band is a dotted rectangle drawn with the inverting pen, so drawing it twice restores
    // the screen. SuivreRectangleBlock relies on this to erase the old band before drawing the new
    // one.
    Retour = [this](TCanvasEcran& C) {
        C.SetModeStylo(pmNot);
        C->SetStyleStylo(psDot);
        C->SetLargeurStylo(1);
        C->SetStylePinceau(bsClear);
        C->Rectangle(
            TRectPixel(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X) + 1, std::max(P1.Y, P2.Y) + 1));
        // The pen goes back to copy mode and a solid line, so later drawing is not inverted.
        C.SetModeStylo(pmCopy);
        C->SetStyleStylo(psSolid);
    };
    DessinerRetour();
}

void TChild::SuivreRectangleBlock(const TEvenementSouris& E)
{
    // Ignored when no band was started or the left button is not held.
    if (!Valide || !(E.Boutons & Qt::LeftButton) || !Retour)
        return;
    // Erases the band at its old corner, moves P2, then draws the band again at the new one.
    DessinerRetour();
    P2 = TPoint(E.X, E.Y);
    DessinerRetour();
}

void TChild::TerminerRectangleBlock()
{
    // Erases the band if one is shown, then drops the feedback so that later repaints do not draw
    // it.
    if (Retour)
        DessinerRetour();
    Retour = nullptr;
}

void TChild::MontrerBlock(TBlock& B, bool ASuiveurs)
{
    TBlock* b = &B;
    // The feedback keeps the block's address, not a copy, so each redraw shows where the block is
    // now. The block must outlive the feedback, or Retour must be reset first.
    Retour = [this, b, ASuiveurs](TCanvasEcran& C) {
        TDessinEcran d = Dessinateur(C);
        DessinerBlock(d, *b, 0, true, true);
        if (ASuiveurs)
            DessinerSuiveurs(d, 0);
    };
    DessinerRetour();
}

void TChild::PorterBlock(TBlock& B, const TEvenementSouris& E)
{
    // The offset is taken in sheet units from the last position. Example: Old (100,100) and Nw
    // (130,90) move the block by (30,-10). When snapping gives the same point, nothing happens.
    EcranVersSchema(E.X, E.Y, Nw, 0);
    if (Nw == Old)
        return;
    const TPoint dep(SubChk(Nw.X, Old.X), SubChk(Nw.Y, Old.Y));
    BougerRetour([&] {
        B.Deplacer(dep);
        // A block moved stretches wires of the sheet: what lies on them
        // follows (the other modes carry copies).
        if (Mode == mBlockDeplacer)
            PlacerSuiveurs(*Sch, Suiveurs);
    });
    // Old is updated after the move, so the next offset is counted from here.
    Old = Nw;
}

void TChild::TournerBlock(TBlock& B)
{
    BougerRetour([&] {
        B.Tourner(B.PMilieu);
        if (Mode == mBlockDeplacer) {
            PlacerSuiveurs(*Sch, Suiveurs);
            // In move mode, TourBlock counts quarter turns from 0 to 3, so AnnulerDeplacerBlock
            // can turn the block back.
            TourBlock = (TourBlock + 1) % 4;
        }
    });
}

bool TChild::JuxtapositionBlock(const TBlock& B)
{
    // Returns true, with a status-bar message, when the option is on and a pin of a block symbol
    // would land on another symbol's pin. Callers then refuse the drop.
    if (!Options.Sym.Juxtaposition || !JuxtaBlocIndexe(Sch->ListS, B.ListS))
        return false;
    MessageBarreEtat(Juxtaposition);
    return true;
}

void TChild::DeposerBlock(TBlock& B, const QString& AOp)
{
    if (JuxtapositionBlock(B))
        return;
    // A drop that fails half-way leaves the document as it was, without a
    // step.
    TEtapeAnnulation etape(*this, AOp);
    // If AjouterBlock throws, the guard's destructor undoes the step it took. Confirmer keeps the
    // step.
    AjouterBlock(B, false);
    FichierSale();
    etape.Confirmer();
}

void TChild::AjouterBlock(TBlock& B, bool ACadres)
{
    (void)ACadres;
    // The ghost goes while the copies are drawn, then comes back: the block
    // stays carried for the next drop.
    const bool retour = bool(Retour);
    if (retour)
        DessinerRetour();
    // Without renaming, the block's objects are added and all drawn at once. With renaming,
    // Ajouter is called with false, and each symbol is added below as a copy named by
    // AttribuerNomSymbole.
    if (!Options.BlocIncNom) {
        B.Ajouter(*Sch, true);
        DessinerSurEcran([&](TDessinEcran& d) { DessinerBlock(d, B, 2, true, false); });
    } else {
        B.Ajouter(*Sch, false);
        for (TAncetre* o : B.ListS) {
            const auto* s = static_cast<const TSymbole*>(o);
            // -1 means no gate was chosen. ChangerPorte runs only when the symbol has gates and
            // one was given.
            int porte = -1;
            QString nom;
            AttribuerNomSymbole(*s, porte, nom, true);
            std::unique_ptr<TSymbole> n(s->Dupliquer());
            n->Champ[1].Text = nom;
            if (n->HasPorte() && porte != -1)
                n->ChangerPorte(porte);
            TSymbole* ajoute = n.get();
            // The sheet's list takes ownership of the copy through release; the block's own symbol
            // stays in the block.
            Sch->ListS.Add(n.release());
            // Each copy is drawn as soon as it is added, before the next name is chosen.
            DessinerSurEcran([&](TDessinEcran& d) { d.DessinerSymbole(*ajoute, 2); });
        }
        DessinerSurEcran([&](TDessinEcran& d) { DessinerBlock(d, B, 2, false, false); });
    }
    if (retour)
        DessinerRetour();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
}

// Goes back to waiting for a rectangle: erases a band being drawn and clears the three gesture
// flags. The block itself is left as it is.
void TChild::EffacerBlock(TBlock& B)
{
    (void)B;
    if (Valide)
        TerminerRectangleBlock();
    Valide = false;
    Dep0 = false;
    SelOK = false;
    ChoisirCurseur(CurseurCadre);
}

void TChild::AnnulerDeplacerBlock(TBlock& B)
{
    TerminerRectangleBlock();
    // Only a block taken goes back, turned back first (a turn is taken about
    // its centre); a rectangle still being drawn has moved nothing.
    if (SelOK) {
        // Adds quarter turns until the count wraps to 0. Example: after three turns, TourBlock is
        // 3, and one more turn completes the full circle.
        for (; TourBlock != 0; TourBlock = (TourBlock + 1) % 4)
            B.Tourner(B.PMilieu);
        // Then the centre is moved back to where it was at the pick. Example: Initial (400,400)
        // and PMilieu (460,380) give a move of (-60,20).
        B.Deplacer(TPoint(SubChk(B.Initial.X, B.PMilieu.X), SubChk(B.Initial.Y, B.PMilieu.Y)));
        // The objects on stretched wires are placed again to match the restored position.
        PlacerSuiveurs(*Sch, Suiveurs);
        DessinerSurEcran([&](TDessinEcran& d) {
            DessinerBlock(d, B, 2, true, false);
            DessinerSuiveurs(d, 2);
        });
    }
    FinirDeplacerBlock();
}

// Ends a move: drops what was noted of the wiring and the turn count, and clears the flags, so the
// next press starts a new rectangle.
void TChild::FinirDeplacerBlock()
{
    Suiveurs.clear();
    LiaisonsPrise = TLiaisonsFeuille();
    TourBlock = 0;
    Valide = false;
    Dep0 = false;
    SelOK = false;
}

// Erases the band and fills B from P1 and P2, with ACouper passed as GarderExt. On an empty
// rectangle, it reports this and clears SelOK and Valide, so the mode waits for a new rectangle.
bool TChild::PrendreBlockRectangle(TBlock& B, bool ACouper)
{
    TerminerRectangleBlock();
    if (CreerBlock(B, P1, P2, ACouper))
        return true;
    MessageBarreEtat(BlocVide);
    SelOK = false;
    Valide = false;
    return false;
}

void TChild::TournerBlockOuMenu(TBlock& B, const TEvenementSouris& E, bool APorte)
{
    // A carried block is turned. With no gesture going on, the action menu opens. While a band is
    // being drawn, nothing happens.
    if (APorte)
        TournerBlock(B);
    else if (!Valide)
        AfficherMenuAction(E.Ecran);
}

void TChild::PoserBlockPlace(TBlock& B, const TEvenementSouris& E, const QString& AOp)
{
    if (E.Exactement(Qt::LeftButton)) {
        // A drop happens only after a first move has placed the block (First false).
        if (Valide && !First)
            DeposerBlock(B, AOp);
    } else if (E.Exactement(Qt::RightButton)) {
        TournerBlockOuMenu(B, E, Valide && !First);
    }
}

void TChild::PorterBlockPlace(TBlock& B, const TEvenementSouris& E)
{
    if (!Valide)
        return;
    if (First) {
        // The first move puts the block under the cursor on the active sheet.
        B.ChangerDeFolio(Sch->Dive.FActif);
        EcranVersSchema(E.X, E.Y, Nw, 0);
        B.Positionner(Nw);
        Old = Nw;
        B.Valide = true;
        MontrerBlock(B);
        First = false;
        return;
    }
    PorterBlock(B, E);
}

// ---- block copy ----

void TChild::BlockCopierDown(const TEvenementSouris& E)
{
    TBlock& b = *EtatEditeur.BlocTravail;
    // The first press starts the band. Once a block is taken, each left press drops a copy and the
    // block stays carried for more.
    if (E.Exactement(Qt::LeftButton)) {
        if (!SelOK) {
            DebuterRectangleBlock(E);
            Dep0 = true;
            return;
        }
        DeposerBlock(b, QStringLiteral("Copier un bloc"));
    } else if (E.Exactement(Qt::RightButton)) {
        TournerBlockOuMenu(b, E, Valide && SelOK);
    }
}

void TChild::BlockCopierMove(const TEvenementSouris& E)
{
    // Dep0 means the band is being drawn; SelOK means a block is carried.
    if (Valide && Dep0)
        SuivreRectangleBlock(E);
    else if (Valide && SelOK)
        PorterBlock(*EtatEditeur.BlocTravail, E);
}

void TChild::BlockCopierUp(const TEvenementSouris& E)
{
    // Only the left release that ends a band acts.
    if (E.Bouton != Qt::LeftButton || !Valide || !Dep0)
        return;
    Dep0 = false;
    TBlock& b = *EtatEditeur.BlocTravail;
    if (!PrendreBlockRectangle(b, false))
        return;
    // The block now owns copies and no longer references the document, so it is untied from it,
    // and an undo here will not empty it.
    b.Dupliquer();
    EtatEditeur.SchemaBlocTravail = nullptr;
    MontrerBlock(b);
    // Old starts at the release point, so the first move's offset is counted from there.
    EcranVersSchema(E.X, E.Y, Old, 0);
    SelOK = true;
    ChoisirCurseur(-1);
}

// ---- block move ----

void TChild::BlockDeplacerDown(const TEvenementSouris& E)
{
    TBlock& b = *EtatEditeur.BlocTravail;
    if (E.Exactement(Qt::LeftButton)) {
        if (!SelOK) {
            // The step is taken at once, before the rectangle is known.
            Sauver(QStringLiteral("Déplacer un bloc"));
            // Leftovers of an earlier move are dropped before the band starts. Old and Nw start at
            // the press point.
            FinirDeplacerBlock();
            DebuterRectangleBlock(E);
            Dep0 = true;
            EcranVersSchema(E.X, E.Y, Old, 0);
            Nw = Old;
            return;
        }
        // While a block symbol pin would touch another symbol, or when RefuserPoseCoupee refuses,
        // the block stays carried.
        if (JuxtapositionBlock(b) || RefuserPoseCoupee())
            return;
        TerminerRectangleBlock();
        // The objects are already in the document and were moved in place. They are drawn where
        // they rest, and no new step is taken, since the step was saved at the press.
        DessinerSurEcran([&](TDessinEcran& d) {
            DessinerBlock(d, b, 2, true, false);
            DessinerSuiveurs(d, 2);
        });
        FinirDeplacerBlock();
        ChoisirCurseur(CurseurCadre);
        FichierSale();
        if (IMDIEditeur* mdi = MDIEditeur())
            mdi->InitTool(Sch.get(), true, false);
    } else if (E.Exactement(Qt::RightButton)) {
        TournerBlockOuMenu(b, E, Valide && SelOK);
    }
}

void TChild::BlockDeplacerMove(const TEvenementSouris& E)
{
    // The rubber band, then the block carried: as in the copy mode.
    BlockCopierMove(E);
}

void TChild::BlockDeplacerUp(const TEvenementSouris& E)
{
    if (E.Bouton != Qt::LeftButton || !Valide || !Dep0)
        return;
    Dep0 = false;
    TBlock& b = *EtatEditeur.BlocTravail;
    // The block references the document's objects, because true is passed as GarderExt.
    if (!PrendreBlockRectangle(b, true))
        return;
    // What lies on the wires the block moves or stretches and stays out of
    // it goes with them, as with the move tool.
    std::vector<const TFilBus*> fils;
    Chacun(b.ListDF, [&](TAncetre* o) { fils.push_back(static_cast<TDeleteF*>(o)->F); });
    const std::unordered_set<const TAncetre*> bougent = ObjetsDuBlock(b);
    // Suiveurs and LiaisonsPrise are kept until the move ends: each carry or turn places the
    // followers again, and AnnulerDeplacerBlock uses them to put things back.
    Suiveurs = ChercherSuiveurs(*Sch, fils, bougent);
    LiaisonsPrise = ReleverLiaisons(*Sch, Sch->Dive.FActif, fils, Suiveurs, bougent);
    // The objects are drawn once in mode 1 where they lie. The block and its followers then become
    // the carried feedback.
    DessinerSurEcran([&](TDessinEcran& d) {
        DessinerBlock(d, b, 1, true, false);
        DessinerSuiveurs(d, 1);
    });
    MontrerBlock(b, true);
    EcranVersSchema(E.X, E.Y, Old, 0);
    SelOK = true;
    ChoisirCurseur(-1);
}

// ---- delimiting modes ----

void TChild::DelimiterBlockDown(const TEvenementSouris& E)
{
    if (E.Exactement(Qt::LeftButton)) {
        DebuterRectangleBlock(E);
    } else if (E.Exactement(Qt::RightButton)) {
        // A right press during a band only shows a status message; otherwise it opens the action
        // menu.
        if (Valide)
            MessageBarreEtat(QStringLiteral("Bouton non actif actuellement"));
        else
            AfficherMenuAction(E.Ecran);
    }
}

void TChild::DelimiterBlockMove(const TEvenementSouris& E)
{
    SuivreRectangleBlock(E);
}

void TChild::BlockSupprimerUp(const TEvenementSouris& E)
{
    if (E.Bouton != Qt::LeftButton || !Valide)
        return;
    TBlock& b = *EtatEditeur.BlocTravail;
    const bool pris = PrendreBlockRectangle(b, true);
    // Valide is cleared whether or not anything was taken.
    Valide = false;
    if (!pris)
        return;
    if (Options.ConfirmerDelete) {
        // The part shows inverted while the question is asked.
        MontrerBlock(b);
        // The lines of the question are separated by carriage returns. The counts are the sizes of
        // the block's lists; curves, texts and notes are not counted.
        const QString CR = QStringLiteral("\r");
        const QString question = QStringLiteral("Supprimer: ") + CR + CR + QString::number(b.ListS.Count())
                                 + QStringLiteral(" symbole(s),") + CR + QString::number(b.ListDF.Count())
                                 + QStringLiteral(" fil(s) et bus,") + CR + QString::number(b.ListJ.Count())
                                 + QStringLiteral(" jonction(s),") + CR + QString::number(b.ListLa.Count())
                                 + QStringLiteral(" label(s),") + CR + QString::number(b.ListDE.Count())
                                 + QStringLiteral(" entrée(s) de bus") + CR + QString::number(b.ListDst.Count())
                                 + QStringLiteral(" dessin Dst") + CR + QString::number(b.ListDat.Count())
                                 + QStringLiteral(" dessin Dat") + CR + QString::number(b.ListLo.Count())
                                 + QStringLiteral(" image") + CR + QString::number(b.ListZt.Count())
                                 + QStringLiteral(" zone de texte") + QStringLiteral(" ?");
        const TModalResult r = AfficherMessageDlg(question, mtConfirmation, mbYesNo, 0);
        // The inverted part is erased after the answer. On No, it is drawn again in place and
        // nothing is saved or removed.
        TerminerRectangleBlock();
        if (r != mrYes) {
            DessinerSurEcran([&](TDessinEcran& d) { DessinerBlock(d, b, 2, true, false); });
            return;
        }
    }
    // The step is taken only after confirmation, so a refused delete leaves no undo step.
    Sauver(QStringLiteral("Supprimer un bloc"));
    DessinerSurEcran([&](TDessinEcran& d) { DessinerBlock(d, b, 1, true, false); });
    // The highlights and picked objects let go of what leaves the document.
    OublierObjets(ObjetsDuBlock(b));
    // After removal the block no longer references a document, so it is untied from it and marked
    // not valid.
    b.Supprimer(*Sch);
    EtatEditeur.SchemaBlocTravail = nullptr;
    b.Valide = false;
    FichierSale();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
}

void TChild::BlockEcrireUp(const TEvenementSouris& E)
{
    if (E.Bouton != Qt::LeftButton || !Valide)
        return;
    TerminerRectangleBlock();
    Valide = false;
    TBlock& b = *EtatEditeur.BlocTravail;
    // An empty rectangle ends here without the status-bar message that PrendreBlockRectangle
    // shows.
    if (!CreerBlock(b, P1, P2, true))
        return;
    QFileDialog dlg(this, QStringLiteral("Sauver un bloc"));
    dlg.setObjectName(QStringLiteral("siSaveDialogBlock"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's own overwrite question is turned off. The loop below asks instead and shows the
    // dialog again on No.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(FiltreBloc);
    siSaveDialogBlock.Filtre = FiltreBloc;
    siSaveDialogBlock.ExtensionDefaut = ExtensionSansPoint(QStringLiteral(".dvb"));
    dlg.setDefaultSuffix(siSaveDialogBlock.ExtensionDefaut);
    dlg.setDirectory(DossierInitialDialogue(siSaveDialogBlock.DossierInitial, OptionDossier.DV_RepBlo));
    QString nom;
    for (;;) {
        // Cancel or an empty selection ends without writing. A name that already exists goes ahead
        // only after Yes.
        if (ExecuterModal(dlg) != QDialog::Accepted)
            return;
        nom = dlg.selectedFiles().value(0);
        if (nom.isEmpty())
            return;
        if (!QFileInfo::exists(nom)
            || AfficherMessageDlg(nom + QStringLiteral(" existe déjà.") + u'\r'
                                      + QStringLiteral("Voulez-vous le remplacer ?"),
                                  mtWarning, mbYesNo, 0)
                   == mrYes)
            break;
    }
    // The chosen folder is remembered for the next save dialog.
    siSaveDialogBlock.DossierInitial = QFileInfo(nom).absolutePath();
    SignalerTextesAlteres(b.EcrireFichier(nom));
}

// ---- block read ----

void TChild::Btn_BlockLire()
{
    // Any current gesture is ended first. If that is refused, nothing is read.
    if (!TerminerMode(true))
        return;
    QString nom;
    if (ServiceDialogueOuvrirBloc().Disponible()) {
        nom = ServiceDialogueOuvrirBloc().Appeler(*this);
    } else {
        QFileDialog dlg(this, QStringLiteral("Ouvrir un bloc"));
        dlg.setObjectName(QStringLiteral("siOpenPictureDialogBlock"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilter(FiltreBloc);
        dlg.setDefaultSuffix(ExtensionSansPoint(QStringLiteral(".dvb")));
        dlg.setDirectory(DossierInitialDialogue(siOpenPictureDialogBlock.DossierInitial, OptionDossier.DV_RepBlo));
        if (ExecuterModal(dlg) == QDialog::Accepted)
            nom = dlg.selectedFiles().value(0);
    }
    if (nom.isEmpty())
        return;
    siOpenPictureDialogBlock.DossierInitial = QFileInfo(nom).absolutePath();
    TBlock& b = *EtatEditeur.BlocTravail;
    // The block is emptied and untied from the document before reading, since it will own what the
    // file holds.
    b.Clear();
    EtatEditeur.SchemaBlocTravail = nullptr;
    // A damaged file ends here with its error; the mode is not entered.
    b.LireFichier(nom);
    // The mode starts with First set, so nothing is shown until the first move places the block
    // under the cursor.
    BtnSB(-1, true, mBlockOuvrir);
    Valide = true;
    First = true;
    b.Valide = true;
}

void TChild::BlockOuvrirDown(const TEvenementSouris& E)
{
    PoserBlockPlace(*EtatEditeur.BlocTravail, E, QStringLiteral("Copier le bloc"));
}

void TChild::BlockOuvrirMove(const TEvenementSouris& E)
{
    PorterBlockPlace(*EtatEditeur.BlocTravail, E);
}

// ---- copy, cut and paste a part ----

void TChild::MenuCopierBlock()
{
    BtnSB(-1, true, mMenuCopierBloc);
}

void TChild::MenuCouperBlock()
{
    BtnSB(-1, true, mMenuCouperBloc);
}

void TChild::MenuCollerBlock()
{
    BtnSB(-1, true, mMenuCollerBloc);
    // Valide is set at once, so PorterBlockPlace acts on the next move and places the clipboard
    // part.
    Valide = true;
}

void TChild::MenuCopierBlocUp(const TEvenementSouris& E)
{
    if (E.Bouton != Qt::LeftButton || !Valide)
        return;
    TBlock& b = *EtatEditeur.BlocPressePapier;
    // Its former copies go; the new part references the document until it
    // is copied below.
    b.Clear();
    const bool pris = PrendreBlockRectangle(b, false);
    Valide = false;
    if (!pris)
        return;
    // The picture is taken while the block still references the document. Dupliquer at the end
    // makes the block own copies.
    ExporterBlock(b);
    if (Options.Edition.Confirmer) {
        MontrerBlock(b);
        const QString avis = QStringLiteral("Cette partie est copiée");
        bool coche = false;
        if (ServiceAvisCopiePartie().Disponible())
            coche = ServiceAvisCopiePartie().Appeler(*this, avis);
        else
            AfficherMessageDlg(avis, mtInformation, mbOK, 0);
        // If the notice's box was checked, the notice is not shown for later copies.
        if (coche)
            Options.Edition.Confirmer = false;
        TerminerRectangleBlock();
    }
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActiverBoutonColler(true);
    b.Dupliquer();
}

void TChild::MenuCouperBlocUp(const TEvenementSouris& E)
{
    if (E.Bouton != Qt::LeftButton || !Valide)
        return;
    TBlock& b = *EtatEditeur.BlocPressePapier;
    const bool pris = PrendreBlockRectangle(b, true);
    Valide = false;
    if (!pris)
        return;
    // The step is taken before the export and the removal, so an undo brings the part back.
    Sauver(QStringLiteral("Couper une partie"));
    ExporterBlock(b);
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActiverBoutonColler(true);
    DessinerSurEcran([&](TDessinEcran& d) { DessinerBlock(d, b, 1, true, false); });
    // The objects leave the document; the clipboard block owns them now.
    OublierObjets(ObjetsDuBlock(b));
    b.Supprimer(*Sch);
    FichierSale();
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->InitTool(Sch.get(), true, false);
}

void TChild::MenuCollerBlocDown(const TEvenementSouris& E)
{
    PoserBlockPlace(*EtatEditeur.BlocPressePapier, E, QStringLiteral("Coller la partie"));
}

void TChild::MenuCollerBlocMove(const TEvenementSouris& E)
{
    PorterBlockPlace(*EtatEditeur.BlocPressePapier, E);
}

void TChild::MenuCopierSchemaEntier()
{
    Sch->ActualiserTexteChamp();
    TTaille t;
    // When the size cannot be computed, a status message is shown and the clipboard block is kept.
    if (!Sch->CalculerTaille(t, false)) {
        MessageBarreEtat(QStringLiteral("Taille non valide"));
        return;
    }
    // The drawing's bounds are widened by 800 on every side, so objects on the edge fall inside.
    // Example: bounds from 1000 to 5000 give 200 to 5800.
    const TPoint a(SubChk(t.Xmin, 800), SubChk(t.Ymin, 800));
    const TPoint c(AddChk(t.Xmax, 800), AddChk(t.Ymax, 800));
    TBlock& b = *EtatEditeur.BlocPressePapier;
    b.Clear();
    // The block is built from sheet coordinates directly, without CreerBlock's screen conversion,
    // and exported with those same corners.
    if (!b.Creer(*Sch, a, c, Accro, false)) {
        MessageBarreEtat(BlocVide);
    } else {
        ExporterBlockRectangle(b, a, c);
        b.Dupliquer();
    }
    if (IMDIEditeur* mdi = MDIEditeur())
        mdi->ActiverBoutonColler(true);
}
