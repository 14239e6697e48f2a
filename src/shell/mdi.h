#pragma once

#include "editor/mdiediteur.h"
#include "foundation/ui/servicesshell.h"
#include "shell/commandes.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QHelpEvent;
class QMouseEvent;
class QToolBar;
class QTimer;
class QToolButton;
class TChild;
class TInstanceUnique;

/// The empty work area of the main window: grey, with the program's name and
/// version in relief and the distributor's contact block.
class TZoneMDI final : public QMdiArea
{
    Q_OBJECT

public:
    explicit TZoneMDI(QWidget* parent = nullptr);
    /// The contact lines of the running program's distributor, as shown.
    static QStringList LignesContact();

protected:
    void paintEvent(QPaintEvent* e) override;
};

/// The main window: menus and toolbars, the work area holding one sub-window
/// per open document, the status panels and the timers. It implements what
/// the editor windows (IMDIEditeur) and the foundation's windows (IMDI) ask of
/// it, and installs itself for both while it lives.
///
/// Menus, toolbars and popups are built from the command table
/// (commandes.h): each item is a QAction whose objectName is the item's name
/// and whose data is its tag, and which calls the handler of its own row.
/// The toolbars' layout (visibility, places, the items the user added or
/// removed) is kept in the layout file, written at exit and read at start.
class TMDI final : public QMainWindow, public IMDI, public IMDIEditeur
{
    Q_OBJECT

public:
    /// Creates the window and runs its creation steps (options read, cursors,
    /// bars, timers); the caller shows it maximised. ADonneesDepart: the
    /// start-up work on the data the user's programs share (an interrupted
    /// library update put back, the starter files) runs; not in a start that
    /// runs beside a first instance that holds the channel, which may be
    /// inside that work.
    explicit TMDI(QWidget* parent = nullptr, bool ADonneesDepart = true);
    /// Closes what is still open without asking, saves the options and
    /// uninstalls itself.
    ~TMDI() override;
    TMDI(const TMDI&) = delete;
    TMDI& operator=(const TMDI&) = delete;

    // ---- fields ----
    /// Numbers of new schematics ("Schéma " + n) and templates ("Modèle " + n).
    int CtrFichier = 0;
    int CtrModele = 0;
    /// Set while the auto-save question is shown.
    bool FenetreTimer2Active = false;
    /// Where the open command starts.
    QString DernierDossierOuvert;

    // ---- components ----
    TZoneMDI* ZoneMDI = nullptr;
    /// The start page on the empty work area: the recent files with their
    /// previews (index 0 for slot 1) and the recent folders.
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 3> ImAF{};
    std::array<QLabel*, 3> LabelFa{};
    std::array<QLabel*, 3> LabelF{};
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 3> LabelD{};
    std::array<QAction*, 3> MenuF{};
    QLabel* Pan0 = nullptr;
    QLabel* Pan1 = nullptr;
    QLabel* Pan2 = nullptr;
    QLabel* Pan3 = nullptr;
    QToolButton* SB1 = nullptr;
    QToolButton* SB2 = nullptr;
    QToolButton* SB3 = nullptr;
    QToolButton* SB4 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QMenu* dxBarSubItemZoom = nullptr;
    QMenu* dxBarSubItemAccro = nullptr;
    QActionGroup* dxBarListItemZoom = nullptr;
    QActionGroup* dxBarListItemAccro = nullptr;
    QActionGroup* dxBarListItemFolio = nullptr;
    QActionGroup* dxBarListItemFenetre = nullptr;
    QAction* ComFichierOuvrir = nullptr;
    QAction* ComFichierSauver = nullptr;
    QAction* ComFichierQuitter = nullptr;
    QAction* MAnnuler = nullptr;
    QAction* M62 = nullptr;
    QAction* MCopierMEF = nullptr;
    std::array<QAction*, 11> dxBB301_311{};
    QAction* dxBB312 = nullptr;
    QAction* dx250 = nullptr;
    /// The popups the editor windows show.
    QMenu* dxBarPopupMenuAction = nullptr;
    QMenu* dxBarPopupMenuFeuille = nullptr;
    QMenu* dxBarPopupMenuSymb = nullptr;
    /// The mode buttons (button group 1).
    QActionGroup* GroupeModes = nullptr;
    /// The sheet and symbol tool windows, owned by the main window.
    class TToolFol* ToolFol = nullptr;
    class TToolSym* ToolSym = nullptr;

    // ---- bar items ----
    /// The item of a name, null when there is none.
    QAction* Element(const QString& ANom) const;
    /// A menu or sub-menu by its item name, null when there is none.
    QMenu* Menu(const QString& ANom) const;
    /// Toolbar AIndex (0 to 10; 9, the main menu bar, is no toolbar: null).
    QToolBar* Barre(int AIndex) const;
    /// The toolbars the user may show, hide and fill (every one but the main
    /// menu bar), in index order.
    QList<QToolBar*> BarresOutils() const;

    // ---- public operations ----
    void InitTool(TSchema* ASch, bool AInitCom, bool AInitFol) override;
    void InitBtnListeFolio(TSchema* ASchema, bool AInitListe) override;
    void SetBtnZoom(double AZoom) override;
    void SetBtnAccro(int AIndex) override;
    void ShowItems(bool AShow) override;
    void ReleverTousLesBouton() override;
    void ActualiserListeFenetre(TChild* AChild, const QString& ANom) override;
    /// Caption "Dravolin"; the first click no longer opens the last file.
    void RetablirTitre();
    /// The symbol size option in the size button.
    void ModifierSB312() override;
    void ActiverBoutonColler(bool AActif) override;
    /// Hints as the options say.
    void ChangerHint();
    /// The quick-symbol buttons from the options.
    void SetBtnPaletteSymbole();
    /// The options dialog on a page; its modal result.
    int MenuOption(int AIndexTabSheet);

    // ---- documents ----
    /// The active editor window, null when none.
    TChild* ChildActif() const;
    /// The editor windows, first created first.
    QList<TChild*> Childs() const;
    /// Creates an editor window (TChild's Param, S1, S2, ajout) in a
    /// maximised sub-window. A missing file or an error while reading is
    /// reported and no window stays; null then.
    TChild* CreerChild(int Param, const QString& S1, const QString& S2, bool ajout);
    /// Opens a schematic fitted to its sheet, as the command line and the
    /// hand-over of a second start do; a document already open (here or in
    /// another program) only when the user says so (FichierDejaOuvert).
    TChild* OuvrirSchemaAjuste(const QString& AFichier);
    /// The hand-over of a second start: opens the document when there is
    /// one (a document already open has its window brought forward), then
    /// comes to the front. While a dialog is open, or the active window's
    /// action will not end, it waits. One that comes while the quit asks its
    /// questions, or still waits when they are answered, calls the quit off;
    /// once the quit is accepted, nothing opens.
    void DemandeAutreInstance(const QString& AFichier);
    /// The hand-overs of later starts come here, and the channel is let go
    /// once a quit is accepted.
    void BrancherInstance(TInstanceUnique& AInstance);
    /// The editor window that shows the file of a schematic or template,
    /// null when none does.
    TChild* ChildDuFichier(const QString& AFichier) const;
    /// The texts of the window list: the documents' names.
    QStringList FichiersOuverts() const;
    /// The open command (one file per use).
    void MenuFichierOuvrir(const QString& AInitialDir);
    /// "Nouveau Fichier vierge": a new schematic from the default template
    /// when there is one, else blank.
    void ComFichierNouveauVClick();
    /// "Nouveau": the new-file dialog, then the window it asks for.
    void MenuFichierNouveau();
    /// Saves every editor window, first to last.
    void SauverTous();
    /// Closes every editor window, first to last (each may ask).
    void FermerTous();

    // ---- Window, View and Tools menus ----
    void AfficherJournal();
    void Cascade();
    /// The windows side by side.
    void MosaiqueVerticale();
    /// The windows one above the other.
    void MosaiqueHorizontale();
    /// Lines the minimised windows up along the bottom of the work area.
    void ReorganiserIcones();
    /// Minimises every window, last to first.
    void ToutReduire();
    /// Shows (or hides) the toolbars 0 to 8.
    void AfficherPalettes(bool AVisible);
    /// Deletes the layout file and asks to quit; the layout is not written
    /// again at exit.
    void ResetPalette();
    /// The customisation dialog.
    void Personnaliser();
    void AfficherAideSommaire();
    /// Starts a family program of the Tools menu by its tag, unless it runs.
    void LancerProgrammeFamille(int ATag);
    /// The next ruler unit on the active window.
    void BtnUniteClick();
    /// Sheet buttons: 1 first, 2 previous, 3 next, 4 last.
    void SB1Click(int ABouton);
    /// Runs an item as a click would (ADown: the down state of a mode button).
    void Declencher(const TCommande& ACommande, bool ADown);

    // ---- bar layout ----
    /// Reads the layout file; false when there is none (the designed layout
    /// stays).
    bool LireDisposition();
    /// Writes the layout file (EErreurFichier when it cannot be written).
    void EcrireDisposition();
    /// Applies the choices of the customisation dialog: a toolbar's items.
    void DefinirElementsBarre(QToolBar* ABarre, const QStringList& ANoms);
    /// A toolbar's items by name, "/" for a separator.
    QStringList ElementsDeBarre(const QToolBar* ABarre) const;
    /// Opens the chosen files by their extension.
    void OuvrirFichiers(const QStringList& AFichiers);
    /// Asks the editor windows to close, last first; false at the first
    /// refusal (nothing further is asked).
    bool FormClose();
    void Timer1Timer();
    /// The auto-save tick; nothing once the quit is accepted.
    void Timer2Timer();
    // ---- recent files and previews ----
    /// Opens recent file ATag (1 to 3), from the File menu, a label or a
    /// preview.
    void MenuOldFichierClick(int ATag);
    void LabelF1Click(int ATag);
    /// The open command in recent folder ATag.
    void LabelD1Click(int ATag);
    /// A press on the empty work area: left opens the last file once, right
    /// makes a blank file.
    void FormMouseDown(Qt::MouseButton AButton, Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift);
    /// Deletes the preview pictures of the settings folder that no recent
    /// file needs.
    void ApercuFichier_EffacerAncien();
    /// The association check of start-up, on ".dv5".
    void VerifierAssociationDemarrage();
    /// The association check of start-up, once the program is free
    /// (AnnoncerQuandLibre): the question never comes over a document half
    /// read, nor over another box.
    void DemanderAssociationQuandLibre();
    /// Applies the auto-save options to Timer2.
    void ProgrammerTimer2();

    // IMDIEditeur
    void ForcerListeFolio() override;
    void PositionnerBoutonsMode(int ATag) override;
    void ActiverBoutonSauver(bool AActif) override;
    void ActualiserBoutonAnnuler(bool AValide, const QString& ALegende) override;
    void AjouterFenetreListe(TChild* AChild, const QString& ANom) override;
    void EnleverFenetreListe(TChild* AChild) override;
    void AjouterDernierFichier(const QString& ANomFichier) override;
    void AjouterDernierDossier(const QString& ANomDossier) override;
    void ApercuFichier_LireImageApercu() override;
    void EcrirePanneau(int AIndex, const QString& ATexte) override;
    void ColorerPanneau(int AIndex, int AEtat) override;
    void RedemarrerTimerMessage() override;
    void AfficherMenuAction(QPoint APosition) override;

    // IMDI
    void InitMenuFichier() override;
    void InitDernierDossier() override;
    QList<QAction*> ElementsBarre() const override;

signals:
    /// The main window agreed to close: the program ends.
    void FermetureAcceptee();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void FormCreate();
    void FormDestroy() noexcept;
    /// The tool windows the options show, once the main window is on
    /// screen (its first exposure), as the user's keys show them.
    void MontrerOutilsDepart();
    void CreerBarres();
    void CreerElements();
    void RemplirMenu(QMenu* AMenu, const TPlace& APlace);
    void PreparerBoutonsBarre(QToolBar* ABarre);
    void Panneau0MouseDown(QMouseEvent* e);
    void CreerPageAccueil();
    /// The picture hints: true when the event was taken.
    bool MontrerHint(QObject* AObjet, QHelpEvent* e);
    QLabel* Panneau(int AIndex) const;
    /// Serves the hand-overs that wait, or leaves them waiting for the end of
    /// the dialog that is open or of the action under way in the active
    /// window (looked at again every DelaiReessaiRemise ms).
    void ServirDemandeAutreInstance();
    /// A handed-over document opened, or its window brought forward.
    void OuvrirRemise(const QString& AFichier);
    /// A handed-over document waits to open.
    bool RemiseEnAttente() const;
    /// Restored when minimised, raised and made active.
    void VenirDevant();
    /// Ends the action under way in the active window, as a command does
    /// before it runs; false, with "Terminer l'action en cours" in the
    /// status bar, while it will not end (a carried symbol).
    bool TerminerActionActive();
    /// How often a handed-over document looks again whether the action that
    /// holds it back has ended (ms).
    static constexpr int DelaiReessaiRemise = 250;

    QList<QAction*> FElements;
    QList<QAction*> FBoutonsMode;
    QHash<QString, QAction*> FParNom;
    QHash<QString, QMenu*> FMenus;
    QHash<QString, QActionGroup*> FListes;
    QList<QToolBar*> FBarres;
    bool FMontree = false;
    /// The start has not shown the tool windows yet.
    bool FOutilsAMontrer = false;
    bool FDonneesDepart = true;
    /// Hand-overs received so far: one received while the quit's questions
    /// were up calls the quit off.
    quint64 FDemandesRecues = 0;
    /// The hand-overs not served yet, in their order of arrival (an empty
    /// path only asks to come to the front).
    QStringList FRemises;
    /// Serves them again while they wait.
    QTimer* FTimerRemises = nullptr;
    /// The dialog whose end serves them at once.
    QPointer<QDialog> FDialogueAttendu;
    /// The quit is asking its questions.
    bool FQuestionsQuitter = false;
    /// "Terminer l'action en cours" was said for the documents that wait.
    bool FAttenteDite = false;
    /// The quit was accepted: from then on nothing opens a window or asks
    /// (a hand-over, a timer), which would keep a program without its main
    /// window alive.
    bool FFermee = false;
    class TFenetreHint* FHint = nullptr;
};
