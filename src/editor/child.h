#pragma once

#include "editor/declaredv.h"
#include "editor/modes.h"
#include "foundation/dlgactionmode.h"
#include "foundation/erreurs.h"
#include "foundation/identitefichier.h"
#include "foundation/police.h"
#include "foundation/service.h"
#include "foundation/servicesediteur.h"
#include "foundation/types.h"
#include "foundation/verroudocument.h"
#include "model/listobjet.h"
#include "model/listpoint.h"
#include "model/setfolio.h"
#include "schematic/block.h"
#include "schematic/entrebus.h"
#include "schematic/filbus.h"
#include "schematic/jonction.h"
#include "schematic/labele.h"
#include "schematic/listsym.h"
#include "schematic/suiveurs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class QKeyEvent;
class QMimeData;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QTextEdit;
class QTimer;
class TAnnuler;
class TBroche;
class TCanvasEcran;
struct TEchelleEcran;
struct TVue;
class TDeleteE;
class TDessinEcran;
class TDessinCourbe;
class TDessinDaT;
class TDessinDsT;
class TFolio;
class TLogoDV;
class TRegleHori;
class TRegleVerti;
class TSchema;
class TScrollBoxPaint;
class TShFileOP;
class TSymbole;
class TTexte;
class TZoneNote;
class TZoneTexte;

class EDocumentIntrouvable : public EDravolin
{
public:
    using EDravolin::EDravolin;
};

/// What the main window knows of an editor window's tools.
struct TMDIState
{
    /// The tag of the tool button of the current mode, -1 for none; the main
    /// window writes it before a tool command.
    int Tag = -1;
    /// The snap index 0 to 3.
    int IndexAccro = 0;
    bool SBUnit = false;
};

/// The active sheet's page on the screen, in client pixels of the drawing
/// area at the current scroll position.
struct TPageEcran
{
    TPoint A1;    ///< page top-left, model (400, 400)
    TPoint A2;    ///< page bottom-right
    TPoint Dim;   ///< A2 - A1
    TPoint MaHG;  ///< printable area
    TPoint MaBD;
    TPoint CadreHG;  ///< inside the reference frames
    TPoint CadreBD;
    friend bool operator==(const TPageEcran&, const TPageEcran&) = default;
};

/// The cross markers drawn on the sheet; the list owns its points.
struct TCroix
{
    bool Visible = false;
    TListeProprio<TListPoint> LPoint;
};

/// The model of the copy-formatting tool.
struct TModeCopierMEF
{
    TTypeObjet TypeModele = toTexte;
    TAncetre* Modele = nullptr;
};

/// A file dialog of the window, created when it is used.
struct TDialogueFichierEditeur
{
    QString DossierInitial;
    QString Filtre;
    QString ExtensionDefaut;
    /// 1-based, as the filters are numbered.
    int IndexFiltre = 1;
};

/// What a close leaves of a window.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

/// The blinking marker of a rule-check message chosen in the journal, one for
/// the whole program: the ticks drawn so far and the model point.
struct TMarqueVRE
{
    int Compteur = 0;
    TPoint Pos;
};
extern TMarqueVRE MarqueVRE;

/// Which leg comes first in the two-leg rubber bands of the wiring tools,
/// shared by every window: once the cursor has been level with the start (H)
/// the first leg runs horizontally until the cursor is more vertical than
/// horizontal; V is the mirror rule.
struct TOrdreBranches
{
    bool H = false;
    bool V = false;
    friend bool operator==(const TOrdreBranches&, const TOrdreBranches&) = default;
};

/// The bend of a two-leg wire from A towards B: the first leg horizontal or
/// vertical as the flags choose, the flags then updated from B.
TPoint CalculerPointCoude(TPoint A, TPoint B, TOrdreBranches& Ordre);
/// The bend of a bus from A towards B: one leg at 45 degrees, the other
/// horizontal or vertical, in the order the flags choose; flags as above.
TPoint CalculerPointCoude45(TPoint A, TPoint B, TOrdreBranches& Ordre);
/// A point 200 from A along the dominant axis of A to B (the arrow of new
/// voltage and current drawings).
TPoint PointAxeDominant(TPoint A, TPoint B);

/// The editor's state shared by all its windows: the wheel-centre record
/// (successive notches in one direction zoom about one fixed point), the
/// wheel axis of the scrolling wheel, and the part of a notch a touchpad has
/// turned so far.
struct TEtatEditeur
{
    /// Set by every press in a drawing area or on its scroll bars and by the
    /// end of a mode: the next wheel zoom takes the centre again.
    bool RecalculerCentre = true;
    TPoint CentreRoulette;
    int DernierDelta = 0;
    /// The scrolling wheel moves the horizontal scroll bar.
    bool RouletteHorizontale = false;
    /// Wheel angle (eighths of a degree) not yet acted on: Qt gives 120 per
    /// notch, touchpads give fractions.
    int CumulRoulette = 0;
    /// The leg order of the bend points of new wires, buses and bus entries.
    TOrdreBranches Branches;
    /// The working block of the block tools and block files, and the part
    /// copied or cut for pasting: shared by every window, so that a part
    /// copied in one document is pasted into another.
    std::unique_ptr<TBlock> BlocTravail = std::make_unique<TBlock>();
    std::unique_ptr<TBlock> BlocPressePapier = std::make_unique<TBlock>();
    /// The document whose objects BlocTravail references (a move, delete or
    /// write selection); null while it owns its objects. A window that frees
    /// that document empties the block first.
    const TSchema* SchemaBlocTravail = nullptr;
};
extern TEtatEditeur EtatEditeur;

// The rule check's modes (schematic/contextereseau.h).
enum class TModeVRE : uint8_t;

// Hit testing (recherche.h).
class TCustomCourbe;
class TRecherche;
struct TVueRecherche;

/// The editor window of one document: a schematic (".dv5") or a template
/// (".dm5"). The main window shows it in a sub-window of its work area,
/// routes the commands to it and reads its public fields.
///
/// Creation reads the document (Param 2, 3, 5); a malformed file ends the
/// creation with the reader's error (EErreurFichier), and no window remains.
/// A missing file opens a window on a document without sheets. Every
/// operation copes with a document without sheets.
///
/// The class is written in several files, each holding one subject:
/// - child.cpp: creation, the components, reading the file, activation,
///   closing, the preview, the timers, page setup, the modified mark;
/// - childannuler.cpp: undo snapshots and undo, dropping the references into
///   a replaced document;
/// - childblocs.cpp: the block modes, block files and the clipboard;
/// - childcablage.cpp: wires, buses, junctions, labels, bus entries and the
///   splitting of wires;
/// - childcopieformat.cpp: the copy-formatting mode;
/// - childcourbes.cpp: placing Bezier curves and drawings with text;
/// - childdeplacer.cpp: the move mode (symbols, wiring, picking);
/// - childdeplacertextes.cpp: the move mode's texts, zones, notes, drawings
///   and curves;
/// - childfeuilles.cpp: the Sheet menu;
/// - childfolio.cpp: the active sheet and its saved view;
/// - childimage.cpp: placing images;
/// - childimpression.cpp: the print command;
/// - childlistes.cpp: find, the object list and the parts table;
/// - childmodes.cpp: entering and ending modes, mouse and keys dispatched to
///   the current mode (the table itself is modes.cpp);
/// - childmodifier.cpp: the modify mode;
/// - childpeinture.cpp: painting the active sheet, highlights, markers;
/// - childrecherche.cpp: hit testing of the active sheet;
/// - childregle.cpp: the rulers, the origin and the cursor position;
/// - childsauver.cpp: save, Save As, backup and daily copies;
/// - childschema.cpp: symbol fields, title block, reference frames, the
///   schematic-wide dialogs;
/// - childsupprimer.cpp: the delete mode;
/// - childsymbole.cpp: symbol placement, quick-symbol buttons, drag and drop;
/// - childtextes.cpp: placing texts, text zones, notes and plain drawings;
/// - childvre.cpp: rule check, transfers and netlists;
/// - childvue.cpp: view, zoom, scrolling, the wheel and the drawing area's
///   events;
/// - childzones.cpp: following web links written in texts, zones and notes.
class TChild final : public QWidget, public IChildJournal
{
    Q_OBJECT

public:
    /// Param 1 a new schematic named S1; 2 a new schematic named S1 made from
    /// the template S2; 3 opens the schematic S1 (with ajout, the file and its
    /// folder join the recent lists); 4 a new template named S1; 5 opens the
    /// template S1; any other value nothing read or added.
    TChild(QWidget* AOwner, int Param, const QString& S1, const QString& S2, bool ajout);
    /// Writes the preview of sheet 0 (option "aamdi") and frees what the
    /// window owns.
    ~TChild() override;
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    /// The editor windows alive, in creation order.
    static const QList<TChild*>& Fenetres();

    // ---- public fields ----
    TMDIState MDIState;
    /// The document, owned; undo replaces it, so always read it here.
    std::unique_ptr<TSchema> Sch;
    TUnite Unite = uMm;
    bool Dirty = false;
    bool FirstDragDrop = false;
    /// The window shows 5 x Zoom pixels per millimetre.
    double Zoom = 1.0;
    /// Highlighted objects (references).
    TListSym LSymBrille;
    TListFBu LFilBrille;
    TListJon LJonBrille;
    TListLab LLabBrille;
    TListEntB LEntBrille;
    /// The rule-check messages, owned.
    TListeProprio<TListObjet> ListVRE;

    // ---- components ----
    TScrollBoxPaint* SB = nullptr;
    QTextEdit* RichEditNote = nullptr;
    TRegleHori* RH = nullptr;
    TRegleVerti* RV = nullptr;
    std::unique_ptr<TShFileOP> FileOP1;
    QMenu* PpMenuNiveau = nullptr;
    QMenu* PpMenuRegle = nullptr;
    QMenu* PpMenuScinder = nullptr;
    QTimer* TimerCompteur = nullptr;
    QTimer* TimerVRE = nullptr;
    TDialogueFichierEditeur siSaveDialog;
    TDialogueFichierEditeur siSaveDialogBlock;
    TDialogueFichierEditeur siOpenPictureDialogBlock;

    // ---- document life ----
    /// Reads Sch->FileName into Sch behind the wait window; false (after the
    /// "introuvable" message) when the file does not exist. A malformed file
    /// raises EErreurFichier and leaves Sch as it was.
    bool LireFichier();
    /// Brings the main window's controls in line with this window.
    void FormActivate();
    /// Ends a block tool (its action put back or dropped, the mode left):
    /// another window is taking the shared blocks.
    void TerminerModeBloc();
    void InitMDIState();
    /// The close question for a modified document: caNone keeps the window.
    /// "Yes" keeps it too when the save wrote nothing.
    TCloseAction Fermer();
    /// The preview picture of sheet 0, "DVAp_" + the document's base name +
    /// ".jpg" in the settings folder; nothing without a sheet 0. False when
    /// it could not be written.
    bool ApercuFichier_CreerImageApercu();
    /// A model length in pixels at the current zoom: round(V x 5 / 100 x
    /// Zoom), ties to even; EIntOverflow when V x 5 overflows.
    int TailleEcran(int V) const;
    /// The hand-over to the simulation program asked by "-ostrune" on the
    /// command line.
    void LancerSimulationDemarrage();
    /// The same with the program's parameters given.
    void LancerSimulationDemarrage(const QStringList& AParametres);
    /// Writes the simulation netlist after the rule check; true when written
    /// without fatal error.
    bool CreerFichierCIR(const QString& AFileName, bool AForOstrune);
    /// The page-setup dialog (tag 10).
    void MenuMiseEnPage();
    void TimerCompteurTimer();
    void TimerVRETimer();

    // ---- saving (childsauver.cpp) ----
    /// Saves the document (Save As for a new one), shifts the numbered backup
    /// copies and writes copy 0; true when the document was written. A write
    /// error is reported and the document stays modified; the copies are
    /// written only after the document was. When another program wrote the
    /// file since the window read or last wrote it, the user is asked whether
    /// to replace it; "Non" writes nothing and leaves the document modified,
    /// and the route that asked for the save goes no further.
    bool MenuFichierSauver(bool AShowWait);
    /// While it lives, the window's saves are the auto-save's: a file another
    /// program wrote is never replaced, and the journal says so once, until
    /// the window writes its file or the user answers the question. A write
    /// of the document that fails (a read-only file or folder, a full disk)
    /// shows no box either: the journal says why once, and again only after
    /// the user's own save or once the failure or the state of the file or
    /// of its folder changed. The same for the copies of a document it wrote
    /// (a missing backup folder, a copy that stays in place, a folder that
    /// refuses it, another account's link on its way): said once, and again
    /// once what is said or the copies' folder changed. With ARepondue the
    /// user has just said "Oui" to the question: the document's failure is
    /// news again.
    class TSauvegardeAutomatique
    {
    public:
        explicit TSauvegardeAutomatique(TChild& AChild, bool ARepondue = false) : C(&AChild)
        {
            C->FSauvegardeAutomatique = true;
            if (ARepondue)
                C->FEchecSignale.reset();
        }
        ~TSauvegardeAutomatique()
        {
            if (C)
                C->FSauvegardeAutomatique = false;
        }
        TSauvegardeAutomatique(const TSauvegardeAutomatique&) = delete;
        TSauvegardeAutomatique& operator=(const TSauvegardeAutomatique&) = delete;

    private:
        /// The window may close while a box of the save is on screen.
        QPointer<TChild> C;
    };
    /// The auto-save's last write of the document failed and was told, the
    /// file's or its folder's state refuses the write, and nothing of that
    /// state has changed since (nor did the user save): asking the user
    /// whether to save would lead to the same failure. A failure that state
    /// does not explain (no room on the disk, a size limit) may be gone at
    /// any time: it holds back no question.
    bool EchecSauvegardeAutomatiqueDit() const;
    /// Save As; true when the document was written under the chosen name.
    bool MenuFichierSauverSous();
    /// After a Save As into another folder, offers to copy the document's
    /// image files there.
    void CopierImagesSauverSous(const QString& AncienDossier);
    /// The one write of the document to Sch->FileName, which clears the
    /// modified mark; true when written, false after the error message.
    bool SauverFichier(bool AjoutDansMenu, bool ShowWait);
    /// The daily copy written when a window closes; nothing for a document
    /// that has no file yet.
    void SauverFichierBakJour();
    /// Marks the document modified: save button on, the last rule check no
    /// longer valid.
    void FichierSale();
    void FichierPropre();
    void ActualiserMenuEditionAnnuler();

    // ---- view ----
    void SchemaVersEcran(TPoint P, TPoint& R) const;
    /// Kind 0 the snap step, 1 400, 2 50, 3 10 (1/100 mm).
    void EcranVersSchema(int X, int Y, TPoint& P, uint8_t Kind) const;
    void CalculerPas();
    void CalculerPageEcran();
    void AjusterDefilement();
    void Rafraichir(bool Scroll);
    bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran);
    void ChangerAccro(int Index, bool DRegle);
    void MemoriserVueOld();
    void CentrerSchema(int Xmin, int Xmax, int Ymin, int Ymax, int Marge);
    void Btn_VueEntier();
    void Btn_VueFeu();
    /// Stores the window's view as the active sheet's current view.
    void MemoriserVueAct();
    void RestaurerVue(const TVue& V);
    /// One step back in the active sheet's views (tag 202).
    void Btn_VuePr();
    /// Scrolls so that a model point comes to the centre.
    void CentrerSurPoint(TPoint P);
    /// One notch of the wheel (Delta > 0 away from the user) with the cursor
    /// at a point of the drawing area.
    void FormMouseWheel(int Delta, QPoint Curseur);
    /// The zoom-rectangle mode's handlers, with points of the drawing area.
    void ZoomZoneDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ZoomZoneMove(Qt::MouseButtons Boutons, int X, int Y);
    void ZoomZoneUp(int X, int Y);
    /// The pan mode's handlers.
    void MainDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MainMove(Qt::MouseButtons Boutons, int X, int Y);
    void MainUp();
    void DessinerGrilleEtRegles(bool AGrille, bool ARegles);
    /// Paints the active sheet into the drawing area.
    void SBPaint();
    /// The zoom in screen terms for the screen drawers.
    TEchelleEcran Echelle() const;
    /// The feedback a tool shows with the inverting pen, drawn again at the
    /// end of every paint so that no repaint puts it out of step; empty when
    /// none is shown.
    std::function<void(TCanvasEcran&)> Retour;
    /// Draws the feedback once more (shows or removes it).
    void DessinerRetour();
    /// One cross marker across the whole area; all markers in colour 11.
    void DessinerUneCroix(TCanvasEcran& E, TPoint P, TColor Couleur);
    void DessinerCroix(TCanvasEcran& E);
    /// Adds or removes the marker at a cursor point of the drawing area.
    void BasculerCroix(int X, int Y);
    const TCroix& GetCroix() const { return Croix; }
    /// The origin mark in that colour.
    void DessinerOrigine(TCanvasEcran& E, TColor Couleur);

    // ---- screen drawers of the sheet's objects (ecran.h) ----
    /// The drawers on a canvas of this window, at its zoom, scroll position
    /// and active sheet.
    TDessinEcran Dessinateur(TCanvasEcran& E) const;
    /// Draws at once on the drawing area's picture, outside a paint (the
    /// tools' erase, ghost and final drawing).
    void DessinerSurEcran(const std::function<void(TDessinEcran&)>& ADessin);
    /// The document's object lists in layer order, in a draw mode.
    void DessinerListes(TCanvasEcran& E, int Mode, bool Cadre);
    /// Highlighted symbols and nets in the highlight colour.
    void DessinerSurbrillance(TCanvasEcran& E);
    /// Empties the symbol highlights and / or the four net lists (the
    /// objects stay the document's).
    void ViderSurbrillance(bool Symboles, bool Reseaux);
    /// "Effacer les surbrillances": both emptied, then a repaint.
    void MenuEffacerSurbrillance();

    // ---- edit modes ----
    /// A tool button changed state (Down) or a command wants a mode: a
    /// release ends the current mode and releases the buttons; a press enters
    /// M with the button's tag, even when the old mode refused to end.
    void BtnSB(int Tag, bool Down, TMode M);
    /// Ends the current mode; false when an action under way keeps it on.
    /// ReleverMDI releases every tool button of the main window.
    bool TerminerMode(bool ReleverMDI);
    /// Before a command or a dialog changes, replaces or frees objects of
    /// the document: the action under way ends as undo ends it (a carried
    /// block put back or dropped, a ghost erased), the tool stays chosen with
    /// nothing under way, and nothing the mode held points into the document
    /// any more. False when the action refuses to end: the command must not
    /// run then.
    bool TerminerActionEnCours();
    /// The same for a command of a key or a button: false, after the status
    /// message "Terminer l'action en cours", when the action will not end.
    bool TerminerActionAvantCommande();
    /// The drawing area's mouse events, dispatched to the current mode.
    void SBMouseDown(const TEvenementSouris& E);
    void SBMouseMove(const TEvenementSouris& E);
    void SBMouseUp(const TEvenementSouris& E);
    /// A key pressed (Qt key code): Escape, Page Up and Down and the arrows;
    /// any other leaves ToucheOK false for the character.
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    /// The character of a key the key-down handler left alone.
    void FormKeyPress(QChar Key);
    void ToucheESC();
    /// The information mode's mouse move.
    void RenseignerMove(int X, int Y);
    /// The end of the drawing modes without and with text: the ghost is
    /// erased and the next click starts afresh.
    void DstNewFin();
    void DatNewFin();
    /// The main window's action popup at the pointer (option "popup"): at a
    /// screen point, or where the cursor is.
    void AfficherMenuAction(QPoint APointeurGlobal);
    void AfficherMenuAction();
    /// The cursor's last point in the drawing area, where the keys act.
    QPoint PointSouris() const { return FPointSouris; }

    // ---- undo ----
    /// A whole copy of the document onto the undo stack, before a change
    /// named AOp. It also marks the document modified, so that every change
    /// that takes a step ends marked whatever route it came by (a key, a
    /// popup, a tool window); it does not repaint.
    void Sauver(const QString& AOp);
    /// Undo (tag 70 with true; Escape in a drag with false). Every reference
    /// into the replaced document is dropped before it is freed.
    void MenuEditionAnnuler(bool ATerminerModeAvant);
    /// Empties the highlight lists.
    void ViderSurbrillance();

    // ---- active sheet ----
    void ChangerFolio(int Index);
    void ChangerFolio(int Index, bool AInitSym, bool AInitFol);
    /// The next or previous sheet, cyclically.
    void ChangerFolioSuivant();
    void ChangerFolioPrecedent();
    /// The visible-sheet panel and the sheet list's selection.
    void ChangerFolioInfo(int Index);
    /// A press on the visible-sheet panel: left the next sheet, any other
    /// button the previous one.
    void Panel2Click(Qt::MouseButton Button);

    // ---- rulers, origin and cursor position ----
    void ChangerUnite(TUnite NewUnite);
    /// Shows or hides both rulers (tag 89).
    void AfficherCacherRegle();
    /// An item of the ruler popup by its tag (11 to 15).
    void MPopupregleClick(int Tag);
    /// The origin mode's press.
    void ChangerOrigineDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    /// Moves the document's origin (also the key "O"): no undo step, but the
    /// document is modified.
    void ChangerOrigine(TPoint P);
    /// The snapped cursor position P (model) and its screen point in the
    /// position panels, coloured by the limits when Verifier.
    void AfficherPosition(TPoint P, int X, int Y, bool Verifier);

    // ---- printing ----
    /// "Imprimer..." (tags 12 and 103): refreshes the field-bound texts, runs
    /// the print dialog on the document, then repaints.
    void Btn_Print();

    // ---- find, object list and parts table (childlistes.cpp) ----
    /// "Chercher un objet" (tag 1103): sorts the document's symbols by name
    /// (the saved order changes), runs the find dialog, shows the object
    /// found and adds it, or every label or bus entry of its name, to the
    /// highlights.
    void Btn_Chercher();
    /// "Liste des objets..." (tag 341).
    void MenuListeC();
    /// "Editer tous les symboles..." (tag 350). The table writes into the
    /// symbols before its OK: a copy of the document taken before it opens
    /// becomes the undo step on OK and is put back on Cancel, leaving the
    /// undo stack and the modified mark as they were.
    void MenuEditerSymbole();
    /// "Envoyer par mail" (tag 14): saves, then zips the document (and, when
    /// the user wants them, its image files) and opens the e-mail dialog.
    /// Nothing is sent when the document could not be saved.
    void MenuEnvoyerMail();
    /// "Informations sur le schéma" (tag 1101): the object counts of every
    /// sheet and the working time in an information box.
    void Btn_Info();
    /// The information box's text.
    QString TexteInfoSchema() const;
    /// An object of the document is about to be freed outside undo: no
    /// highlight, work list or picked object may keep pointing at it.
    void OublierObjet(const TAncetre* AObjet);

    // ---- read access for the main window and the tests ----
    int GetPas() const { return Pas; }
    double GetPasReal() const { return PasReal; }
    int GetAccro() const { return Accro; }
    const TPageEcran& GetPageEcran() const { return PageEcran; }
    TMode GetMode() const { return Mode; }
    TMode GetOldMode() const { return OldMode; }
    bool GetValide() const { return Valide; }
    bool GetNewFile() const { return NewFile; }
    /// The last close question was answered "Yes" while an action that will
    /// not end was under way: nothing was saved and the window stayed.
    bool GetFermetureAttendAction() const { return FermetureAttendAction; }
    TTypeDuFichier GetTypeDuFichier() const { return TypeDuFichier; }
    const TTraitStyle& GetCourantTrait() const { return Courant_Trait; }
    const TAnnuler& GetAnnuler() const { return *Annuler; }
    /// The scroll positions of the drawing area.
    int PositionH() const;
    int PositionV() const;
    /// The client size of the drawing area.
    int ClientWidth() const;
    int ClientHeight() const;

    // ---- hit testing (childrecherche.cpp) ----
    // Pg is a model point (snapped by the caller), Pe a pixel of the drawing
    // area. The searches visit the active sheet only and use none of the
    // tools' working fields (P1, P2, LFil) nor the window canvas's font.
    /// The view as the searches see it.
    TVueRecherche VueRecherche() const;
    TBroche* ChercherBroche(TPoint Pg, int& IndSym, bool SurTrait, int& IndBro);
    TBroche* ChercherNomBroche(TPoint Pe, TSymbole*& Sym);
    TBroche* ChercherNumBroche(TPoint Pe, TSymbole*& Sym);
    TSymbole* ChercherChamp(TPoint Pe, int& NumChamp);
    TSymbole* ChercherCadreSymbole(TPoint Pg);
    TSymbole* ChercherGraphismeSymbole(TPoint Pg);
    TSymbole* ChercherImageSymbole(TPoint Pe);
    /// A symbol found by its pin puts its index in Ind1.
    TSymbole* ChercherSymbole(TPoint Pg, TPoint Pe, int& IndBro, int& NumChamp, bool AvecTextes);
    TDessinDaT* ChercherDat(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre);
    bool PointSurDat(TPoint Pe, const TDessinDaT& D);
    TDessinDsT* ChercherDst(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre);
    bool PointSurDst(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre, const TDessinDsT& D);
    TDessinDsT* ChercherDstCartouche(TPoint Pg, TPoint Pe, TPositionSD& Pos, int& Genre);
    TCustomCourbe* ChercherCourbe(TPoint Pg, TPositionSD& Pos);
    bool PointSurCourbe(TPoint Pg, const TCustomCourbe& C, TPositionSD& Pos) const;
    TFilBus* ChercherBus(TPoint Pg, TPositionSD& Pos);
    TFilBus* ChercherFil(TPoint Pg, TPositionSD& Pos);
    TEntreBus* ChercherEntreBus(TPoint Pg, TPositionSD& Pos);
    int NombreFilsAuPoint(TPoint Pg);
    TLabele* ChercherLabel(TPoint Pg);
    TJonction* ChercherJonction(TPoint Pg);
    /// The searches with what they keep (text measures), made on first use.
    TRecherche& Recherche();

    // ---- wiring tools (childcablage.cpp) ----
    // The handlers of the wire, bus, junction, label, bus-entry and
    // split-conductor modes; X, Y of the event are pixels of the drawing area.
    void FilNewDown(const TEvenementSouris& E);
    void FilNewMove(const TEvenementSouris& E);
    /// Takes the rubber band off the screen; the next click starts afresh.
    void FilNewFin();
    void BusNewDown(const TEvenementSouris& E);
    void BusNewMove(const TEvenementSouris& E);
    void BusNewFin();
    void JonctionNewDown(const TEvenementSouris& E);
    /// The junction and label modes' move: the cursor tells a wire.
    void JonctionNewMove(const TEvenementSouris& E);
    void LabelNewDown(const TEvenementSouris& E);
    void EntreBusNewDown(const TEvenementSouris& E);
    void EntreBusNewMove(const TEvenementSouris& E);
    void EntreBusNewFin();
    void ScinderConducteurDown(const TEvenementSouris& E);
    void ScinderConducteurMove(const TEvenementSouris& E);
    /// An item of the split-conductor menu (tag 0 to 3): remembered until the
    /// mode ends, then applied.
    void PpMenuScinder1Click(int Tag);
    /// A junction at P on the active sheet unless one lies exactly there.
    void PlacerJonction(TPoint P);
    /// A new label at P through the label dialog.
    void PlacerLabel(TPoint P);
    /// Splits a new wire where it runs over facing pins: its pieces join the
    /// document (F stays the caller's); answers their number, 0 when F runs
    /// over no pins.
    int CouperFilSousSymboles(const TFilBus& F);
    /// Applies a split-conductor action (0 cut here, 1 split here, 2 split
    /// at the junction, 3 adjust and simplify) to the wire picked at P1.
    void ScinderConducteur(int Action);
    /// Highlights the net under P (key "X"); the document is not changed.
    void MettreEnBrillanceReseau(TPoint P);
    /// LFil := the wires of F's net, LJon := the junctions lying on them.
    void ChercherReseau(TFilBus* F);
    /// The last split-conductor action chosen, -1 when none.
    int GetActionScinderConducteur() const { return ActionScinderConducteur; }
    /// The legs of the rubber band (Fil1 alone for a bus or a bus entry).
    const TFilBus& GetFil1() const { return *Fil1; }
    const TFilBus& GetFil2() const { return *Fil2; }
    // ---- symbol placement (childsymbole.cpp) ----
    /// Tags 301 to 311 place quick symbol 1 to 11; tag 312 cycles the size
    /// option. ERangeError for any other tag.
    void Btn_Taille(int Tag);
    /// The placement dialog, modeless (tag 300, key "N").
    void Btn_NewSymbole100();
    /// The library browser, modal (tag 340, keys "," and "?").
    void Btn_NewSymbole135();
    /// Before those dialogs: the action under way ends (false, after the
    /// status message, while it will not) and so does the mode, its tool
    /// button released.
    bool QuitterModePourDialogue();
    /// Enters the placing mode with a copy of NewS at size 1 (half), 2 or 3
    /// (double).
    void PlacerNewSymbole(const TSymbole& NewS, int TailleSymbole);
    /// The placing mode's mouse handlers.
    void SymboleNewDown(const TEvenementSouris& E);
    void SymboleNewMove(int X, int Y);
    /// "M" (horizontal) and "m" (vertical) mirror the ghost about its origin.
    void MiroirSymboleNew(bool Hori);
    /// The same keys on the symbol the move tool carries: its wires follow
    /// the pins as they follow the carry's moves.
    void MiroirSymbolePorte(bool Hori);
    /// The same keys on a placed symbol: the wires follow their pins as the
    /// move tool's rubber band has them follow (one undo step). Refused, with
    /// a status message and nothing changed, when a wire would come to lie
    /// across a pin, a link around the moved wiring would be cut (as at a
    /// put-down) or nets of the sheet would join; a pin that only touched
    /// another pin is parted.
    bool MiroirSymbole(TSymbole& S, bool Hori);
    /// Reference and gate of a new symbol; Porte -1 without gate choice.
    void AttribuerNomSymbole(const TSymbole& S, int& Porte, QString& Nom, bool AvecPorte);
    /// The smallest i from 1 such that Designator + i names no symbol.
    int NumeroNomLibre(const QString& Designator);
    /// A drag over the drawing area (points of the drawing area): true when
    /// its source is accepted.
    bool SBDragOver(const QMimeData& Donnees, int X, int Y);
    void SBDragDrop(const QMimeData& Donnees, int X, int Y);
    /// A drag of a symbol ended elsewhere: the ghost goes, and a symbol
    /// that was being placed here comes back with its ghost.
    void DragDropNonAcheve();
    /// The ghost being placed.
    const TSymbole& GetSym0() const { return *Sym0; }
    // ---- sheet commands (childfeuilles.cpp) ----
    /// "Nouvelle..." (tag 510): a sheet appended after the last one.
    void MenuNouveauFolio();
    /// "Insérer..." (tag 515): a sheet inserted before or after a chosen one.
    void MenuInsererFolio();
    /// "Renommer..." (tag 511).
    void MenuChangerNomFolio();
    /// "Classer..." (tag 516).
    void MenuClasserFolio();
    /// "Effacer" (tag 512): frees every object of the chosen sheets.
    void MenuEffacerFolio();
    /// "Supprimer..." (tag 513): removes the chosen sheets.
    void MenuSupprimerFolio();
    /// "Dupliquer..." (tag 514): copies the active sheet's objects onto
    /// others; no undo step.
    void MenuDupliquerFolio();
    /// Drops the newest undo snapshot: a change that failed after its
    /// snapshot leaves no step behind, and the modified mark is as that
    /// snapshot found it.
    void AbandonnerDernierSauver();

    // ---- symbol fields (childschema.cpp) ----
    /// "Afficher/Cacher tous" (tags 311/312, 321/322, 331/332): field Ch
    /// (1..8) of every symbol of the active sheet shown or hidden.
    void MenuModifierChamp(int Ch, bool AVisible);
    /// "Afficher/Masquer tous les numéros" (tags 334/335): pin numbers of
    /// every symbol of the document.
    void MenuModifierBrocheNum(bool AVisible);
    /// "&Modifier toutes les polices..." (tags 314/323/333): the font of
    /// field ch (1..8) of every symbol of the document, one undo step.
    void MenuModifierStyleChamp(int ch);
    /// "Repositionner tous les champs" (tag 315): every symbol's fields
    /// placed under it, after a confirmation; no undo step.
    void MenuRepositionnerChamp();
    /// Title block "Supprimer" (tag 801): the active sheet's title block
    /// freed after a confirmation; no undo step.
    void MenuCartoucheSupprimer();
    /// Title block "Intégrer les textes et les dessins" (tag 802): the active
    /// sheet's ordinary texts, plain drawings and images moved into its title
    /// block after a confirmation; no undo step.
    void MenuCartoucheIntegrer();
    /// "Re&numéroter" (tag 313), "Numéroter le schéma..." (345), "Modifier
    /// le schéma..." (344), "Gestionnaire de liens..." (342): their dialogs
    /// take the undo snapshot themselves.
    void MenuNumeroterSymbole();
    void MenuNumeroterLabel();
    void MenuModifierSchema();
    void MenuGestionnaireDeLien();
    /// Title block "Editer..." (tag 803): the values of the active sheet's
    /// title-block texts in a grid; an empty title block is only reported.
    void MenuCartoucheEditer();
    /// "Cadre repère..." (tag 901 of the File menu): the reference frames of
    /// the active sheet, which needs a custom page model. The undo step holds
    /// the frames as they were before the dialog opened, so a line style
    /// chosen in its "Trait..." (written at once) is undone with the rest.
    void MenuCadreRepere();
    /// A copy of the document for an undo step taken later (SauverActuel),
    /// the sheets' saved views kept as Sauver keeps them.
    std::unique_ptr<TSchema> CopieAnnulation() const;
    /// "Ouvrir le fichier RTF associé" (tag 950): the document's ".rtf"
    /// twin opened by the desktop.
    void MenuOuvrirRTF();
    /// For a dialog whose change failed after its snapshot: the document
    /// put back as the newest snapshot holds it, that snapshot dropped, the
    /// modified mark set to ADirty.
    void RestaurerDernierSauver(bool ADirty);
    /// For a dialog that freed objects of the document: every reference the
    /// window holds into it dropped.
    void OublierReferencesDocument() { OublierReferencesSchema(); }

    // ---- move mode (childdeplacer.cpp) ----
    /// The move mode's press, move and release (X, Y pixels of the drawing
    /// area): the press picks, a drag or carry goes to the picked kind.
    void DeplacerDown(const TEvenementSouris& E);
    void DeplacerMove(const TEvenementSouris& E);
    void DeplacerUp(const TEvenementSouris& E);
    /// Pe on a corner or side of the image (within half a snap step) or
    /// inside it; P1, P2 take its corners in pixels.
    bool PointSurLogo(TPoint Pe, const TLogoDV& L, TPositionSD& Pos);
    /// The first image of the active sheet, or of its title block, under Pe.
    TLogoDV* ChercherLogo(TPoint Pg, TPoint Pe, TPositionSD& Pos);
    TLogoDV* ChercherLogoCartouche(TPoint Pg, TPoint Pe, TPositionSD& Pos);
    /// The move code of the object picked (0 none).
    int GetIndiceDep() const { return IndiceDep; }
    /// The wires carried with the symbol being moved.
    const TListLiaisonFS& GetLiaisons() const { return ListLiaisons; }
    /// The first text zone of the active sheet whose box holds Pe.
    TZoneTexte* ChercherZoneTexte(TPoint Pe);
    /// The first note of the active sheet whose closed box (Pos to Pos +
    /// (480, 800)) holds the model point Pg.
    TZoneNote* ChercherNote(TPoint Pg);
    /// The first title-block text of the active sheet whose box holds Pe.
    TTexte* ChercherTexteCartouche(TPoint Pe);
    /// The move handlers of texts (title-block texts too), text zones, notes,
    /// drawings without and with text and curves.
    void DeplacerTexteDown(const TEvenementSouris& E);
    void DeplacerTexteMove(const TEvenementSouris& E);
    void DeplacerTexteUp(const TEvenementSouris& E);
    void DeplacerZoneTexteDown(const TEvenementSouris& E);
    void DeplacerZoneTexteMove(const TEvenementSouris& E);
    void DeplacerZoneTexteUp(const TEvenementSouris& E);
    void DeplacerNoteDown(const TEvenementSouris& E);
    void DeplacerNoteMove(const TEvenementSouris& E);
    void DeplacerNoteUp(const TEvenementSouris& E);
    void DeplacerDstDown(const TEvenementSouris& E);
    void DeplacerDstMove(const TEvenementSouris& E);
    void DeplacerDstUp(const TEvenementSouris& E);
    void DeplacerDatDown(const TEvenementSouris& E);
    void DeplacerDatMove(const TEvenementSouris& E);
    void DeplacerDatUp(const TEvenementSouris& E);
    void DeplacerCourbeDown(const TEvenementSouris& E);
    void DeplacerCourbeMove(const TEvenementSouris& E);
    void DeplacerCourbeUp(const TEvenementSouris& E);
    /// The move mode's part: the control points shown by a click on a curve
    /// go.
    void TerminerCourbe();
    /// The end of the move mode (the control points of a clicked curve).
    void DeplacerFin();
    /// Escape in a drag: the document as the press found it, from the undo
    /// snapshot the press took or, for the moves that take none, from a
    /// copy of the object made at the press.
    void AbandonnerDeplacer();
    /// The start of a drawing's move: the undo snapshot named ANom, or, with
    /// no name, a copy of the object for Escape.
    void SauverOuCopierDeplacer(const QString& ANom, const TAncetre& AObjet);
    /// Opens the web address of a text, zone or note (Ctrl-click), or tells
    /// that there is none.
    void SuivreLienInternet(bool ATrouve, const QString& ALien);
    /// "Mettre devant" and "Mettre derrière" of the drawing-order popup, for
    /// Dat_mem (kind 0) or Dst_mem (kind 1); no undo step.
    void Popup3_1Click();
    void Popup3_2Click();
    /// The drawing-order popup at a screen point for a drawing with text
    /// (AGenre 0, Dat_mem) or without (1, Dst_mem).
    void OuvrirMenuNiveau(QPoint AEcran, int AGenre);
    /// Frames the active sheet's title-block texts, drawings and images in
    /// green until the next repaint (key "L").
    void LocaliserCartouche();

    // ---- delete mode (childsupprimer.cpp) ----
    /// The delete mode's press: the first object under the mouse is deleted
    /// (after the question when "conf_delete" is on), one undo step each.
    void SupprimerDown(const TEvenementSouris& E);
    /// Cursor and hint of what a press would delete.
    void SupprimerMove(const TEvenementSouris& E);
    void SupprimerJonction(TJonction* J);
    void SupprimerLabel(TLabele* L);
    void SupprimerEntreBus(TEntreBus* En);
    void SupprimerDat(TDessinDaT* D);
    /// A drawing of Sch.ListDst, or of the active sheet's title block.
    void SupprimerDst(TDessinDsT* D, bool ACartouche = false);
    void SupprimerCourbe(TDessinCourbe* D);
    /// Shift exactly left: the segment with its labels and the junctions no
    /// longer needed; exactly right: its whole net; otherwise nothing.
    void SupprimerFilBus(const TEvenementSouris& E, TFilBus* F);
    /// With ATout the wires and bus entries on its pins go too.
    void SupprimerSymbole(bool ATout, TSymbole* S);
    /// The same for many objects at once: one pass over each list.
    void OublierObjets(const std::unordered_set<const TAncetre*>& AObjets);
    /// A text of Sch.ListT, or of the active sheet's title block.
    void SupprimerTexte(TTexte* T, bool ACartouche);
    void SupprimerZoneTexte(TZoneTexte* Z);
    void SupprimerNote(TZoneNote* N);
    /// An image of Sch.ListLo, or of the active sheet's title block.
    void SupprimerLogo(TLogoDV* L, bool ACartouche);

    // ---- web links (childzones.cpp) ----
    /// Opens ALien when ATrouve, else warns that the text holds none.
    void SuivreLienWeb(bool ATrouve, const QString& ALien);
    /// The web address written in a text, or in a line of a zone or a note.
    void SuivreLienTexte(const TTexte& T);
    void SuivreLienZone(const TZoneTexte& Z);

    // ---- copy-formatting mode (childcopieformat.cpp) ----
    /// The first left click picks the model, each later one gives its look
    /// to an object of the same kind; a right click starts again.
    void CopierMiseEnFormeDown(const TEvenementSouris& E);
    void CopierMiseEnFormeMove(const TEvenementSouris& E);
    /// Leaving the mode forgets the model.
    void CopierMiseEnFormeFin();
    /// The model, or none when it is no longer in its document list.
    TAncetre* ModeleCopierMEF();

    // ---- modify mode (childmodifier.cpp) ----
    /// The modify mode's press: the first object under the mouse opens the
    /// dialog that changes it; nothing there, the action popup (exactly
    /// right) or a status message.
    void ModifierDown(const TEvenementSouris& E);
    /// Cursor, hint and note box of what a press would modify.
    void ModifierMove(const TEvenementSouris& E);
    /// The end of the modify mode: the note box goes.
    void ModifierFin();
    /// A double click in the drawing area: with the option "Sou_DCm" the
    /// modify tool is chosen, as its button would.
    void SBDblClick();
    /// The modify actions of each kind; E gives the buttons and keys of the
    /// press (Ctrl on a text, zone or note follows its web link).
    void ModifierTexte(TTexte* T, TDlgActionMode AMode, const TEvenementSouris& E);
    void ModifierZoneTexte(TZoneTexte* Zt, const TEvenementSouris& E);
    void ModifierNote(TZoneNote* Zn, const TEvenementSouris& E);
    void ModifierDat(TDessinDaT* D, TPositionSD Pos, const TEvenementSouris& E);
    void ModifierDst(TDessinDsT* D, TDlgActionMode AMode, const TEvenementSouris& E);
    void ModifierCourbe(TDessinCourbe* C);
    void ModifierLabel(TLabele* L);
    void ModifierEntreBus(TEntreBus* En);
    void ModifierLogo(TLogoDV* L, TDlgActionMode AMode);
    /// The symbol dialog with the left button; exactly right, the stimulus
    /// dialog for a voltage source, the symbol dialog for any other symbol.
    /// IndCh, IndBr: the field and the pin to show first; ASauver: OK takes
    /// an undo snapshot.
    void ModifierSymbole(TSymbole* S, int IndCh, int IndBr, const TEvenementSouris& E, bool ASauver);
    /// A press in the note box: it goes and the note's dialog opens.
    void RichEditNoteMouseDown(const TEvenementSouris& E);

    // ---- blocks and the clipboard (childblocs.cpp) ----
    /// "Copier une partie" (tag 61), "Couper une partie" (63), "Coller la
    /// partie" (62): their modes.
    void MenuCopierBlock();
    void MenuCouperBlock();
    void MenuCollerBlock();
    /// "Copier Tout" (tag 64, key "W"): the active sheet's objects to both
    /// clipboards.
    void MenuCopierSchemaEntier();
    /// "Ouvrir un bloc" (tag 704): a block file read, then carried.
    void Btn_BlockLire();
    void BlockCopierDown(const TEvenementSouris& E);
    void BlockCopierMove(const TEvenementSouris& E);
    void BlockCopierUp(const TEvenementSouris& E);
    void BlockDeplacerDown(const TEvenementSouris& E);
    void BlockDeplacerMove(const TEvenementSouris& E);
    void BlockDeplacerUp(const TEvenementSouris& E);
    /// The rubber band of the delete, write, copy-part and cut modes.
    void DelimiterBlockDown(const TEvenementSouris& E);
    void DelimiterBlockMove(const TEvenementSouris& E);
    void BlockSupprimerUp(const TEvenementSouris& E);
    void BlockEcrireUp(const TEvenementSouris& E);
    void MenuCopierBlocUp(const TEvenementSouris& E);
    void MenuCouperBlocUp(const TEvenementSouris& E);
    /// The read and paste modes: the block follows the cursor.
    void BlockOuvrirDown(const TEvenementSouris& E);
    void BlockOuvrirMove(const TEvenementSouris& E);
    void MenuCollerBlocDown(const TEvenementSouris& E);
    void MenuCollerBlocMove(const TEvenementSouris& E);
    /// A block on the window in a draw mode; texts, text zones, labels and
    /// drawings with text as their frames when ACadres.
    void DessinerBlock(TDessinEcran& d, const TBlock& B, int AMode, bool AvecSymboles, bool ACadres);
    /// Fills B with the active sheet's objects between two pixels of the
    /// drawing area (snapped to 50); false when nothing was taken.
    bool CreerBlock(TBlock& B, TPoint A, TPoint C, bool GarderExt);
    /// The ghost of a carried block taken off; the mode back to idle.
    void EffacerBlock(TBlock& B);
    /// A carried move put back where it was taken.
    void AnnulerDeplacerBlock(TBlock& B);
    /// Copies of the block join the document (new references with
    /// "bloc_inc"); the block keeps its objects.
    void AjouterBlock(TBlock& B, bool ACadres);
    /// The picture of the block within the rubber band P1-P2 to the system
    /// clipboard.
    void ExporterBlock(TBlock& B);
    /// A rectangle is being drawn (copy and move modes); a block is carried.
    bool GetDep0() const { return Dep0; }
    bool GetSelOK() const { return SelOK; }

    // IChildJournal
    void ClickDansJournal(const QString& ALien) override;

    // ---- rule check and transfers (childvre.cpp) ----
    /// "Paramètres VRE & Transfert" (tag 410); the document is modified on OK.
    void MenuParametreTransfert();
    /// "Commandes Ostrune" of the active sheet (tag 411).
    void MenuCommandOstrune();
    /// The electrical rule check into ListVRE and the journal (tag 420), in
    /// the mode the settings hold.
    void MenuVRE();
    /// Removes the rule-check markers: of the checked sheet for a one-sheet
    /// check, else all of them (tag 430).
    void MenuEffacerVRE();
    /// Removes and frees the messages of one sheet.
    void EffacerVREFolio(int AFolio);
    /// The transfer file (tag 450).
    void MenuCreerFichierTRA();
    /// The transfer file handed to the layout program (tag 440).
    void MenuTransfertMK();
    /// The Calay netlist (tag 455).
    void MenuCreerFichierCalay();
    /// The simulation netlist beside the document (tag 460).
    void MenuCreerFichierCIR();
    /// The simulation netlist, then the simulation program on it or on the
    /// command file (tag 470).
    void MenuTransfertOstrune();

    // ---- texts, text zones, notes and drawings: placing (childtextes.cpp) ----
    /// "Définir et placer un texte" (tag 901): the text dialog on the
    /// template T1, then the text placing mode.
    void Btn_Texte();
    /// "Style de trait par défaut" (tag 908): the line style dialog on the
    /// window's current style of new drawings.
    void Btn_Style();
    /// "Placer une zone de texte" (tag 910) and "Placer une note" (tag 912).
    void Btn_ZoneT();
    void Btn_ZoneN();
    void TexteNewDown(const TEvenementSouris& E);
    void TexteNewMove(const TEvenementSouris& E);
    void ZoneTexteNewDown(const TEvenementSouris& E);
    void ZoneTexteNewMove(const TEvenementSouris& E);
    void ZoneNoteNewDown(const TEvenementSouris& E);
    void ZoneNoteNewMove(const TEvenementSouris& E);
    /// The ghost of a zone or a note follows the snapped cursor.
    void SuivreZone(const TEvenementSouris& E, TZoneTexte& AZone);
    /// The end of the text, zone and note placing modes: the ghost goes.
    void PlacementTexteFin();
    /// The drawings without text (rectangle, rounded rectangle, line, circle).
    void DstNewDown(const TEvenementSouris& E);
    void DstNewMove(const TEvenementSouris& E);
    /// The first free text of the active sheet under a pixel of the drawing
    /// area: a turned text by its slanted frame, an unturned or upright one
    /// by its box (RectTexte).
    TTexte* ChercherTexte(TPoint Pe);
    bool PointSurTexte(TPoint Pe, const TTexte& T);
    void RectTexte(const TTexte& T, TPoint& A, TPoint& B);
    /// The templates of the placing tools.
    const TTexte& GetT1() const { return *T1; }
    const TZoneNote& GetZn1() const { return *Zn1; }
    const TDessinDsT& GetDst() const { return *Dst; }

    // ---- curves and drawings with text: placing (childcourbes.cpp) ----
    /// The new curve mode: each left click after the first ends a curve there
    /// and starts the next one (one undo step each); the right button ends.
    void CourbeNewDown(const TEvenementSouris& E);
    void CourbeNewMove(const TEvenementSouris& E);
    /// The end of the new curve mode: the ghost goes, the next click starts
    /// afresh.
    void CourbeNewFin();
    /// The function box, voltage and current modes: a click, a second click,
    /// then the name dialog.
    void DatNewDown(const TEvenementSouris& E);
    void DatNewMove(const TEvenementSouris& E);
    /// The text position of a new drawing with text by its kind; AAngleAuto
    /// makes an arrow's text follow it.
    static void PositionnerTexteDat(TDessinDaT& D, bool AAngleAuto);
    /// The templates of the curve and drawing-with-text tools.
    const TDessinCourbe& GetDcb() const { return *Dcb; }
    const TDessinDaT& GetDat() const { return *Dat; }

    // ---- images: placing (childimage.cpp) ----
    /// "Placer une image" (tag 909): the image dialog on a fresh template
    /// L1, then the new image mode.
    void Btn_Image();
    void LogoNewDown(const TEvenementSouris& E);
    void LogoNewMove(const TEvenementSouris& E);
    const TLogoDV& GetL1() const { return *L1; }

private:
    /// The drawing with text follows the snapped cursor (a current arrow
    /// along its dominant axis).
    void SuivreDat(const TEvenementSouris& E);

private:
    /// Erases the ghost, applies AChanger, shows the ghost again.
    void BougerRetour(const std::function<void()>& AChanger);
    // Block modes' own steps (childblocs.cpp).
    /// The dotted rubber band P1-P2 becomes the feedback and is shown.
    void DebuterRectangleBlock(const TEvenementSouris& E);
    /// The rubber band follows the cursor while the left button is held.
    void SuivreRectangleBlock(const TEvenementSouris& E);
    /// The rubber band taken off the screen.
    void TerminerRectangleBlock();
    /// The block carried as the ghost, shown (with ASuiveurs, the followers
    /// of a block moved too).
    void MontrerBlock(TBlock& B, bool ASuiveurs = false);
    /// One carry step to the snapped cursor (the read and paste modes place
    /// the block under it at the first move).
    void PorterBlock(TBlock& B, const TEvenementSouris& E);
    /// A quarter turn of the carried block about its centre.
    void TournerBlock(TBlock& B);
    /// The block within the rubber band taken into B (cut from the document
    /// with ACouper); an empty one is reported and ends the gesture.
    bool PrendreBlockRectangle(TBlock& B, bool ACouper);
    /// A right press: a quarter turn while APorte (a block is carried), the
    /// action popup when no gesture is under way.
    void TournerBlockOuMenu(TBlock& B, const TEvenementSouris& E, bool APorte);
    /// The read and paste modes: a left press drops a copy under an undo
    /// step named AOp; the first move puts the block under the cursor, the
    /// later ones carry it.
    void PoserBlockPlace(TBlock& B, const TEvenementSouris& E, const QString& AOp);
    void PorterBlockPlace(TBlock& B, const TEvenementSouris& E);
    /// A drop refused when a symbol's pin would lie on a placed one.
    bool JuxtapositionBlock(const TBlock& B);
    /// The block move's gesture over: its followers and flags let go.
    void FinirDeplacerBlock();
    /// The drop of a carried copy under an undo step named AOp.
    void DeposerBlock(TBlock& B, const QString& AOp);
    /// The clipboard picture of the block within a model rectangle.
    void ExporterBlockRectangle(TBlock& B, TPoint A, TPoint C);
    /// BlocTravail references objects of the document: it lets them go.
    void OublierBlocTravail();

public:
private:
    /// The file commands' save: false when the document still has no file
    /// name afterwards (Save As cancelled), or when the user chose to keep
    /// the file another program wrote; then nothing may be written.
    bool SauverAvantFichier();
    /// The check a file needs: the rule check in AMode when the document
    /// changed since the last passed check; the last check's verdict.
    bool VerifierAvantFichier(TModeVRE AMode);
    /// Steps shared by the two transfer commands: saved, checked and
    /// written under the report's title; the file written, empty when none.
    QString EcrireFichierTRA(const QString& ATitre);

public:
signals:
    /// Undo put another document in place of AAncien, which is freed once
    /// this signal returns: whoever holds objects of it lets them go.
    void SchemaRemplace(TSchema* AAncien, TSchema* ANouveau);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    friend const TDefinitionMode& DefinitionMode(TMode M);
    // Symbol placement: the ghost shown (inverting) and taken off the screen,
    // the size applied, and the wires cut at the pins of a new symbol.
    void MontrerFantome();
    void EffacerFantome();
    void TaillerSym0(int TailleSymbole);
    void CouperFilsSousSymbole(const TSymbole& S);
    /// The drawing area accepts symbol drops (once, at creation).
    void InitGlisserDeposer();
    /// A drag's ghost takes the place of the symbol being placed: that
    /// symbol is kept aside, off the screen, with where its ghost stood.
    void MettreDeCotePlacement();
    /// The drag is over here (gone elsewhere, dropped or refused): the
    /// symbol kept aside is placed again, its ghost back where it stood.
    void ReprendrePlacement();
    /// The tests' access to the tools' state.
    friend class TEssaiChild;

    void CreerComposants();
    /// Forgets the picked objects, the work lists, the highlights and the
    /// feedback: everything that points into the document.
    void OublierReferencesSchema();
    /// A key event of the window or of one of its parts; true when taken.
    bool TraiterTouche(QKeyEvent* e);
    /// The mouse events of the drawing area; true when taken.
    bool TraiterSouris(QMouseEvent* e);
    void SetPositionH(int v);
    void SetPositionV(int v);
    /// Applies the stored scroll ranges to the scroll bars of the drawing
    /// area at its current size.
    void AppliquerDefilement();
    /// The rulers' graduations and labels from the view.
    void PreparerRegles();
    /// A wheel turn: whole notches go to FormMouseWheel.
    void Roulette(QPoint Angle, QPoint Curseur);
    void PreparerReglesReperes(int dx, int dy, TPoint o);
    /// The grid over the visible area, in one call.
    void DessinerGrille(TCanvasEcran& E);
    /// A paint's own steps after the background.
    void PeindreFolio(TCanvasEcran& E);
    bool FocusClavier() const;
    /// Writes the document to another file (the daily copy) and keeps
    /// its own name; the modified mark, the save button and the recent lists
    /// stay as they are. False after the error message.
    bool EcrireCopie(const QString& ANom, bool ShowWait);
    /// Before the document's own file is written over: true when it is still
    /// the one the window knows, was removed or renamed away, or the user
    /// chose to replace another program's file.
    bool RemplacementAccepte();
    /// The document's file as just read or written; the other windows of the
    /// program on that same file know it too, since it is no other program's.
    void NoterIdentiteFichier(const TIdentiteFichier& AIdentite);
    /// The auto-save's report that it left another program's file, once no
    /// report or dialog is under way.
    void SignalerAutreProgrammeQuandLibre(const QString& AFichier);
    /// SauverFichier without its error box: false with the reason in AEchec
    /// (empty when the write did not start: an action is under way).
    bool EcrireDocument(bool AjoutDansMenu, bool ShowWait, QString& AEchec);
    /// The auto-save's write of the document: a failure is told in the
    /// journal, once for the same reason and the same state of the file.
    bool SauverFichierAutomatique(bool ShowWait);
    /// What the copies of a save could not do: a warning, or an error of a
    /// copy's write.
    struct TAvisCopie
    {
        QString Texte;
        bool Erreur = false;
    };
    /// The auto-save's copies after the document was written, ACopie the
    /// newest: what they could not do is told in the journal once; none
    /// ends what was told.
    void SignalerCopiesAutomatique(const QString& ACopie, const QList<TAvisCopie>& AAvis);
    /// Before a write: the wires and buses without length leave the document
    /// (its file keeps none), once nothing of the window points at them any
    /// more; the sheet is then painted again.
    void EnleverFilsSansLongueur();
    void FormDestroy() noexcept;
    // Wiring tools' own steps (childcablage.cpp).
    /// Draws at once, with the feedback taken off before and shown after.
    void DessinerSousRetour(const std::function<void(TDessinEcran&)>& ADessin);
    /// The rubber band becomes the feedback (Fil1, and Fil2 with AvecFil2)
    /// and is shown.
    void MontrerElastique(bool AvecFil2);
    /// Takes the feedback off the screen and drops it.
    void EffacerElastique();
    /// Both legs from P to P on the active sheet.
    void DebuterElastique(TPoint P, TTipeBusFil ATipe);
    /// The legs follow a new end E by the current mode's bend rule.
    void SuivreElastique(TPoint E);
    /// A program cursor by index; -1 the arrow.
    void ChoisirCurseur(int AIndex);
    /// A copy of a leg joins the document (in pieces when it runs over
    /// pins), then the junctions its T joints need.
    void ValiderBranche(const TFilBus& F);
    /// LJon := the junctions the active sheet's T joints lack, added.
    void PlacerJonctionsEnT();

    // View
    int Pas = 10;
    double PasReal = 10.0;
    int Accro = 200;
    TPageEcran PageEcran;
    double Rapport = 0;
    TPoint NewMouse;
    TPoint OldMouse;
    int FDefilementH = 0;
    int FDefilementV = 0;
    int FIncrement = 1;
    // Edit mode
    TMode Mode = mNul;
    TMode OldMode = mNul;
    bool Valide = false;
    bool First = true;
    int IndiceDep = 0;
    bool ToucheOK = false;
    // Undo
    std::unique_ptr<TAnnuler> Annuler;
    // File
    TTypeDuFichier TypeDuFichier = tfSchema;
    bool NewFile = false;
    /// The lock of the document's file while the window shows it (none for
    /// a new document, nor when another program held it at the opening).
    TVerrouDocument VerrouDocument;
    /// The document's file as the window last read or wrote it (none for a
    /// new document): a save that finds another file there asks first.
    TIdentiteFichier FIdentiteFichier;
    /// The other program's file the auto-save last told of in the journal.
    TIdentiteFichier FAutreSignale;
    /// What decides whether the document's file can be written: the file
    /// (identity, mode, owner, the last change of its inode: an access list
    /// too) and the folder the write makes its new file in (identity, mode,
    /// owner, whether the account may write there). The folder's times are
    /// left out: each failed write that made a file there changed them.
    struct TEtatEcriture
    {
        /// One file's inode as the write depends on it.
        struct TInode
        {
            bool Existe = false;
            uint64_t Peripherique = 0;
            uint64_t Numero = 0;
            uint32_t Mode = 0;
            uint32_t Proprietaire = 0;
            uint32_t Groupe = 0;
            int64_t ChangeS = 0;
            int64_t ChangeNs = 0;
            friend bool operator==(const TInode&, const TInode&) = default;
        };
        TInode Fichier;
        /// The account may write the file (when it exists).
        bool FichierInscriptible = false;
        /// The folder's change time is left at zero.
        TInode Dossier;
        bool DossierInscriptible = false;
        /// This state alone refuses the write: the folder takes no new file,
        /// or the file is there and the account may not write it.
        bool Refuse() const { return !DossierInscriptible || (Fichier.Existe && !FichierInscriptible); }
        friend bool operator==(const TEtatEcriture&, const TEtatEcriture&) = default;
    };
    /// The state of the document's file at that path now.
    static TEtatEcriture EtatEcriture(const QString& AFichier);
    /// A failed write of the auto-save as told: its reason and the state of
    /// the file then.
    struct TEchecEcriture
    {
        QString Raison;
        TEtatEcriture Etat;
        friend bool operator==(const TEchecEcriture&, const TEchecEcriture&) = default;
    };
    /// The failure the auto-save last told; none once the document was
    /// written or the user saved.
    std::optional<TEchecEcriture> FEchecSignale;
    /// What the auto-save last told of its copies (every text, and the state
    /// of the copies' folder); none once they were all written or the user
    /// saved.
    std::optional<TEchecEcriture> FCopiesSignalees;
    bool FSauvegardeAutomatique = false;
    /// The last save wrote nothing because the file was another program's
    /// and was not to be replaced.
    bool FRemplacementRefuse = false;
    // Work lists (references, except ListVRE above)
    TListObjetAF ListT1;
    TListObjetAF ListT2;
    TListObjet ListT3;
    TListFBu LFil;
    TListJon LJon;
    TListLab LLab;
    // Placing objects, owned
    std::unique_ptr<TSymbole> Sym0;
    std::unique_ptr<TFilBus> Fil1;
    std::unique_ptr<TFilBus> Fil2;
    std::unique_ptr<TDessinDsT> Dst;
    std::unique_ptr<TDessinDaT> Dat;
    std::unique_ptr<TDessinCourbe> Dcb;
    std::unique_ptr<TTexte> T1;
    std::unique_ptr<TEntreBus> Ent1;
    std::unique_ptr<TEntreBus> Ent2;
    std::unique_ptr<TLogoDV> L1;
    std::unique_ptr<TZoneTexte> Zt1;
    std::unique_ptr<TZoneNote> Zn1;
    // Picked objects: references into the document
    TSymbole* S1_mem = nullptr;
    TFilBus* F1_mem = nullptr;
    TFilBus* F2_mem = nullptr;
    TJonction* J_mem = nullptr;
    TBroche* B_mem = nullptr;
    TEntreBus* E_mem = nullptr;
    TLabele* L_mem = nullptr;
    TTexte* T_mem = nullptr;
    TDeleteF* DF_mem = nullptr;
    TLiaisonFS* FS_mem = nullptr;
    TDeleteE* DE_mem = nullptr;
    TDessinDaT* Dat_mem = nullptr;
    TDessinDsT* Dst_mem = nullptr;
    TDessinCourbe* Dcb_mem = nullptr;
    TDessinCourbe* Old_Dcb_mem = nullptr;
    TLogoDV* Log_mem = nullptr;
    TZoneTexte* Zt_mem = nullptr;
    TZoneNote* Zn_mem = nullptr;
    // Working points of the tools
    TPoint P1, P2, P3, Nw, Old, Decal, Pinitial1, Pinitial2;
    int Ind1 = 0;
    // Tool settings
    TTraitStyle Courant_Trait;
    TRepeatEn RepeatEn;
    TModeCopierMEF ModeCopierMEF;
    QString OldNameEntreBus;
    bool Dep0 = false;
    bool SelOK = false;
    /// The quarter turns of the block moved since it was taken.
    int TourBlock = 0;
    bool Placement = false;
    /// The symbol being placed while a drag shows its own ghost here, and
    /// its state then; no symbol when none was being placed.
    struct TPlacementDeCote
    {
        std::unique_ptr<TSymbole> Symbole;
        bool First = true;
        bool Placement = false;
        bool Montre = false;
        TPoint Old;
    } FPlacementDeCote;
    bool Rotation = false;
    int ActionScinderConducteur = -1;
    TCroix Croix;
    /// The cursor's last point in the drawing area (the keys act there).
    QPoint FPointSouris;
    /// The modified mark as the newest snapshot found it, put back when that
    /// snapshot is dropped unused (AbandonnerDernierSauver).
    struct TMarqueAvantSauver
    {
        const TSchema* Copie = nullptr;
        bool Dirty = false;
        bool VerifOK = false;
    } MarqueAvantSauver;
    /// Set when the last close question could not save because the action
    /// under way would not end: the reason is said again once the status
    /// bar has been reset.
    bool FermetureAttendAction = false;
    // Move mode (childdeplacer.cpp)
    /// What a press (or, for the hint, the pointer) would pick.
    struct TChoixDeplacer
    {
        int Code = 0;
        int Curseur = 58;
        /// The hint's texts (left and right button, Escape, extra line).
        QString BG{}, BD{}, ESC{};
        TSymbole* Symbole = nullptr;
        TBroche* Broche = nullptr;
        TAncetre* Objet = nullptr;
        int Ind = 0;
        TPositionSD Pos = pNul;
        QString Extra{};
        /// The hover leaves pointer and hint as they are.
        bool Inchange = false;
        bool Cartouche = false;
    };
    TChoixDeplacer ChoisirDeplacer(const TEvenementSouris& E, bool Presser);
    /// The move code, cursor and hint of a drawing with text or without.
    void ChoixDat(TChoixDeplacer& c, TDessinDaT& d, TPositionSD pos);
    void ChoixDst(TChoixDeplacer& c, TDessinDsT& d, TPositionSD pos, bool ACartouche);
    void DeplacerCablageDown(const TEvenementSouris& E);
    void DeplacerCablageMove(const TEvenementSouris& E);
    void DeplacerCablageUp(const TEvenementSouris& E);
    /// The picked wiring object and its followers in a draw mode.
    void DessinerCablageDeplace(TDessinEcran& d, int AMode);
    /// Moves the picked wiring object (and followers) to a snapped point.
    void DeplacerCablage(TPoint ANouveau);
    void DeplacerTexteBrocheDown(const TEvenementSouris& E);
    void DeplacerTexteBrocheMove(const TEvenementSouris& E);
    void DeplacerTexteBrocheUp(const TEvenementSouris& E);
    void DeplacerChampDown(const TEvenementSouris& E);
    void DeplacerChampMove(const TEvenementSouris& E);
    void DeplacerChampUp(const TEvenementSouris& E);
    void DeplacerLogoDown(const TEvenementSouris& E);
    void DeplacerLogoMove(const TEvenementSouris& E);
    void DeplacerLogoUp(const TEvenementSouris& E);
    /// An image resized by a side or corner (APos), or moved from inside.
    void ChangerLogo(TLogoDV& L, TPoint ANw, TPoint ASansDecal, TPositionSD APos) const;
    void DeplacerSymboleDown(const TEvenementSouris& E);
    void DeplacerSymboleMove(const TEvenementSouris& E);
    /// One carry step of the symbol and what follows it to a snapped point.
    void DeplacerSymbole(TPoint ANw);
    void PoserSymbole();
    /// The wires merged into dragged ones and left without length go, with
    /// their links.
    void RetirerFilsFondus(TListLiaisonFS& ALiens);
    void DessinerSymboleDeplace(TDessinEcran& d, int AMode, bool ASymbole);
    /// The wire links of the symbol being carried, owned until its put-down.
    TListLiaisonFS ListLiaisons;
    /// The dragged wires that already ran over a pin of the carried symbol
    /// at the pick (a put-down may not add one).
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> FilsSurBrochesPrise;
    /// The followers of the drag or carry under way (also of a block moved),
    /// drawn with what moves: the rules are the document's (suiveurs.h).
    void DessinerSuiveurs(TDessinEcran& d, int AMode) const;
    std::vector<TSuiveurFil> Suiveurs;
    /// The links around the moved wiring when the carry or the block move
    /// began: its put-down may not cut one.
    TLiaisonsFeuille LiaisonsPrise;
    /// A put-down that would cut one is refused with a word in the status
    /// bar.
    bool RefuserPoseCoupee();
    /// The part of the picked object the press found (an image's side).
    TPositionSD PosDeplacer = pNul;
    /// The press took an undo snapshot; otherwise CopieDeplacer holds the
    /// picked object as it was, for Escape.
    bool DeplacerAvecSauver = false;
    std::unique_ptr<TAncetre> CopieDeplacer;
    /// The picked text, drawing or image belongs to the title block.
    bool DeplacerCartouche = false;
    /// The press that picked the object held the right button.
    bool DeplacerDroit = false;
    /// The kind of drawing the order popup works on (0 with text, 1 without).
    int GenreNiveau = 1;
    /// The take-up of a text, zone or note: snapshot, erased, ghost shown.
    void SaisirTexte(const TEvenementSouris& E, TPoint APos, const QString& AOp);
    // Hit testing: made on first use (shared_ptr: freed without its type
    // known here).
    std::shared_ptr<TRecherche> FRecherche;
};

/// The label dialog on ALabel of a window's document (AMode aPlacer for a
/// new label, aModifier for one of the document, which the dialog snapshots
/// in that window); true on OK, ARafraichir set when other labels changed.
/// Installed by the dialogs layer; without it no label can be placed.
TService<bool(TChild& AChild, TLabele& ALabel, TDlgActionMode AMode, bool& ARafraichir)>& ServiceDialogueLabel();
/// The bus-entry dialog, the same way.
TService<bool(TChild& AChild, TEntreBus& AEntree, TDlgActionMode AMode, bool& ARafraichir)>& ServiceDialogueEntreBus();
/// What the sheet commands open the sheet selection dialog with, and the
/// set it gives back on OK.
struct TChoixFeuillesCommande
{
    QString Titre;
    /// Empty: the dialog's own label.
    QString Label1;
    bool AutoriserSelectionDeTous = true;
    TSetFolio SetFolio;
};
struct TOptionNouveauFolio;

/// Every object lying on sheet f (0 <= f < the table's size) moves to sheet
/// ANouveau[f], in one walk of each object list; the sheets themselves do
/// not move. Sorting and deleting sheets renumber the objects this way.
void RenumeroterFeuilles(TSchema& ASch, const std::vector<int>& ANouveau);
/// Removes the sheets of the set with their objects; the following sheets
/// and their objects move down (one walk of the objects).
void SupprimerFeuilles(TSchema& ASch, const TSetFolio& ASet);
/// The document's sheets take the order of AFutur (every sheet once), their
/// objects with them; orders follow the positions.
void ClasserFeuilles(TSchema& ASch, const TListObjet& AFutur);

// The sheet dialogs of the sheet commands, installed by the dialogs layer;
// each returns true on OK. Without one the command does nothing.
TService<bool(TChild& AChild, TChoixFeuillesCommande& AChoix)>& ServiceDialogueSelectionFolio();
/// Describes the new sheet in AONF (preset with its number and name).
TService<bool(TChild& AChild, TOptionNouveauFolio& AONF)>& ServiceDialogueNouveauFolio();
/// Inserts the sheet itself.
TService<bool(TChild& AChild)>& ServiceDialogueInsererFolio();
TService<bool(TChild& AChild)>& ServiceDialogueRenommerFolio();
TService<bool(TChild& AChild)>& ServiceDialogueClasserFolio();
/// The schematic-wide dialogs, installed by the dialogs layer; true on OK.
/// Modify and links also tell whether the document changed (for links,
/// whatever the answer). Without them the commands do nothing.
TService<bool(TChild& AChild)>& ServiceDialogueNumeroterSymbole();
TService<bool(TChild& AChild)>& ServiceDialogueNumeroterLabel();
TService<bool(TChild& AChild, bool& AFichierSale)>& ServiceDialogueModifierSchema();
TService<bool(TChild& AChild, bool& AFichierSale)>& ServiceDialogueGestionnaireDeLien();
/// The title-block grid of the active sheet; true on OK.
TService<bool(TChild& AChild)>& ServiceDialogueEditerCartouche();
/// The reference-frame dialog on a sheet of the window's document; true on
/// OK.
TService<bool(TChild& AChild, TFolio& AFolio)>& ServiceDialogueCadreRepere();

/// The print dialog on a window's document, installed by the dialogs layer;
/// without it "Imprimer..." only refreshes and repaints.
TService<void(TChild& AChild)>& ServiceDialogueImprimer();

/// The dialogs of the text tools as the editor windows see them, installed by
/// the dialogs layer; true on OK. Without them the commands do nothing.
TService<bool(TChild& AChild, TTexte& ATexte)>& ServiceDialogueTexte();
TService<bool(TChild& AChild, TZoneTexte& AZone)>& ServiceDialogueZoneTexte();
TService<bool(TChild& AChild, TZoneNote& ANote)>& ServiceDialogueNote();
TService<bool(TChild& AChild, TTraitStyle& AStyle)>& ServiceDialogueStyle();
/// The name dialog of a drawing with text on ADat (edited in place);
/// AAngleAuto tells, after OK, that the arrow's text should follow its
/// angle. The image dialog on ALogo (in aModifier and aModifierCartouche the
/// dialog takes the window's undo snapshot itself). Installed by the dialogs
/// layer; true on OK. Without them the commands do nothing.
TService<bool(TChild& AChild, TDessinDaT& ADat, TDlgActionMode AMode, bool& AAngleAuto)>& ServiceDialogueDat();
TService<bool(TChild& AChild, TLogoDV& ALogo, TDlgActionMode AMode)>& ServiceDialogueLogo();

/// The program file of the simulation program in its folder.
QString ProgrammeOstrune();
/// The arguments "-ostrune" hands on: each parameter after the first one that
/// holds "-ostrune" (case ignored), as it was given; the rest of that
/// parameter after "-ostrune", when not empty, comes first.
QStringList ArgumentsApresOstrune(const QStringList& AParametres);

/// The rule-check and transfer settings dialog on a window's document, and
/// the simulation command dialog on its active sheet, installed by the
/// dialogs layer; true when confirmed. Without them the commands do nothing.
TService<bool(TChild& AChild)>& ServiceDialogueParametreTransfert();
TService<bool(TChild& AChild)>& ServiceDialogueCommandOstrune();
/// What the find dialog is told and what it answers: Page 0 symbol, 1 label,
/// 2 bus entry; the objects found; the boxes ticked.
struct TChoixChercher
{
    bool ActiverCBSym = false;
    bool ActiverCBClearReseau = false;
    int Page = 0;
    TSymbole* S = nullptr;
    TLabele* L = nullptr;
    TEntreBus* E = nullptr;
    bool CBSym = false;
    bool CBClearL = false;
    bool CBReseauL = false;
    bool CBClearE = false;
    bool CBReseauE = false;
};
/// The find dialog on a window's document, installed by the dialogs layer;
/// true on OK.
TService<bool(TChild& AChild, TChoixChercher& AChoix)>& ServiceDialogueChercher();
/// The object list on a window's document; true when an object was deleted.
TService<bool(TChild& AChild)>& ServiceDialogueListeObjets();
/// The parts table on a window's document; true on OK.
TService<bool(TChild& AChild)>& ServiceDialogueEditerSymboles();
/// The symbol dialogs as the editor windows see them, installed by the
/// dialogs layer; without them the commands do nothing.
class IDialoguesSymbole
{
public:
    /// The placement dialog shown modeless; it places into the editor window
    /// active when it places.
    virtual void MontrerPlacement() = 0;
    /// The library browser shown modally to place into AChild.
    virtual void MontrerBibliotheque(TChild& AChild) = 0;
    /// The placement dialog's automatic gate choice.
    virtual bool UseNumPorteAuto() const = 0;
    /// The symbol a drag from the source named ASource brings, and its size
    /// (1, 2, 3); null when that source brings none.
    virtual const TSymbole* SymboleGlisse(const QString& ASource, int& ATaille) const = 0;

protected:
    ~IDialoguesSymbole() = default;
};
TService<IDialoguesSymbole*()>& ServiceDialoguesSymbole();

/// The notice shown after a copy of a part ("edition1"): answers whether
/// its box "Ne plus me prévenir à l'avenir" was ticked. Installed by the
/// dialogs layer; without it a plain message box tells the same.
TService<bool(TChild& AChild, const QString& AMessage)>& ServiceAvisCopiePartie();
/// The open dialog of block files, with its preview; the file chosen, empty
/// when cancelled. Without it a plain file dialog asks.
TService<QString(TChild& AChild)>& ServiceDialogueOuvrirBloc();
/// A symbol of ABloc has a visible pin on a visible pin of another symbol of
/// APlaces on its sheet (the overlap check of a block's drop). The placed
/// pins are indexed once, so a drop costs the pins of the document plus
/// those of the block.
bool JuxtaBlocIndexe(const TListSym& APlaces, const TListObjet& ABloc);
/// The clipboard picture of a part: the block's lists, with the wires and bus
/// entries of ListFils and ListEntrees (those taken whole), drawn at 10
/// pixels per millimetre into a picture of AEtendue / 10 pixels. With
/// "exp_fwmf" the clipboard gets it as SVG and as a bitmap, and with "exp_wmf"
/// or "exp_emf" the SVG is also written to ANomSvg (empty: nowhere).
void ExporterPressePapier(const TBlock& B, const TListObjet& ListFils, const TListObjet& ListEntrees,
                          const QString& ANomSvg, TPoint AEtendue);

/// The MIME type of a symbol dragged onto a sheet; its data names the source
/// ("TDlg100.FLB", "TDlg100.LBC").
inline constexpr const char* MimeSymboleGlisse = "application/x-dravolin-symbole";
