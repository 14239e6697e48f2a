#pragma once

#include "editor/declaredv.h"
#include "foundation/service.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>

class TChild;
class TMDI;

// The commands of the main window's menus, toolbars and popups, in one table.
//
// Every bar item is a row: its name (the action's objectName, which also
// names the user's icon files), its tag (the action's data), its caption with
// "&" before the accelerator letter, its shortcut, its category (the
// customisation dialog groups items by it), its kind and what it runs. The
// places table gives where the designed layout puts each item: the main menu
// and its sub-menus in order, the toolbars in their index order and the three
// popups, "/" marking a separator.
//
// Tags repeat (the recent-file entries are 1 to 3 like New, Open and Save;
// 311, 312 and 901 mean one thing in a menu and another on a palette), so no
// dispatch looks a tag up: each action calls the handler of its own row.

/// What the commands call on an editor window. The main window reaches the
/// active editor window only through it, so a test can put a recording one in
/// its place (ServiceCibleChild).
class ICibleChild
{
public:
    virtual ~ICibleChild() = default;
    virtual bool MenuFichierSauver(bool AShowWait) = 0;
    virtual bool MenuFichierSauverSous() = 0;
    virtual void MenuMiseEnPage() = 0;
    /// Undo (tag 70): ends the current mode first.
    virtual void MenuEditionAnnuler(bool ATerminerModeAvant) = 0;
    /// Empties the highlights and repaints (tag 93).
    virtual void MenuEffacerSurbrillance() = 0;
    /// The print dialog of the document (tag 12).
    virtual void Btn_Print() = 0;
    /// Closes the window as its close box does: a modified document asks.
    virtual void Fermer() = 0;
    virtual void Rafraichir(bool Scroll) = 0;
    virtual void Btn_VuePr() = 0;
    virtual void Btn_VueEntier() = 0;
    virtual void Btn_VueFeu() = 0;
    virtual void AfficherCacherRegle() = 0;
    virtual void ChangerUnite(TUnite NewUnite) = 0;
    virtual bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) = 0;
    virtual void MemoriserVueOld() = 0;
    virtual void ChangerAccro(int Index, bool DRegle) = 0;
    /// Makes a sheet the active one.
    virtual void ChangerFolio(int Index) = 0;
    /// A press on the visible-sheet panel: left the next sheet, any other
    /// button the previous one.
    virtual void Panel2Click(Qt::MouseButton Button) = 0;
    virtual void BtnSB(int Tag, bool Down, TMode M) = 0;
    /// The ruler popup at a global position.
    virtual void MontrerMenuRegle(QPoint Position) = 0;
    // The rule-check and transfer commands (tags 410 to 470).
    virtual void MenuParametreTransfert() = 0;
    virtual void MenuCommandOstrune() = 0;
    virtual void MenuVRE() = 0;
    virtual void MenuEffacerVRE() = 0;
    virtual void MenuCreerFichierTRA() = 0;
    virtual void MenuCreerFichierCalay() = 0;
    virtual void MenuCreerFichierCIR() = 0;
    virtual void MenuTransfertMK() = 0;
    virtual void MenuTransfertOstrune() = 0;
    /// Find (tag 1103), the object list (341), the parts table (350).
    virtual void Btn_Chercher() = 0;
    virtual void MenuListeC() = 0;
    virtual void MenuEditerSymbole() = 0;
    /// Quick symbols 301 to 311 and the size button 312.
    virtual void Btn_Taille(int Tag) = 0;
    /// The placement dialog (modeless) and the library browser (modal).
    virtual void Btn_NewSymbole100() = 0;
    virtual void Btn_NewSymbole135() = 0;
    // The Sheet menu.
    virtual void MenuNouveauFolio() = 0;
    virtual void MenuChangerNomFolio() = 0;
    virtual void MenuClasserFolio() = 0;
    virtual void MenuEffacerFolio() = 0;
    virtual void MenuSupprimerFolio() = 0;
    virtual void MenuDupliquerFolio() = 0;
    virtual void MenuInsererFolio() = 0;
    virtual void MenuModifierChamp(int Ch, bool AVisible) = 0;
    virtual void MenuModifierBrocheNum(bool AVisible) = 0;
    virtual void MenuModifierStyleChamp(int ch) = 0;
    virtual void MenuRepositionnerChamp() = 0;
    virtual void MenuCartoucheSupprimer() = 0;
    virtual void MenuCartoucheIntegrer() = 0;
    virtual void MenuNumeroterSymbole() = 0;
    virtual void MenuModifierSchema() = 0;
    virtual void MenuNumeroterLabel() = 0;
    virtual void MenuGestionnaireDeLien() = 0;
    /// The title block's grid (803), the reference frames (901 of the File
    /// menu), the document's RTF file (950), sending by e-mail (14) and the
    /// information box (1101).
    virtual void MenuCartoucheEditer() = 0;
    virtual void MenuCadreRepere() = 0;
    virtual void MenuOuvrirRTF() = 0;
    virtual void MenuEnvoyerMail() = 0;
    virtual void Btn_Info() = 0;
    virtual void Btn_Texte() = 0;
    virtual void Btn_Style() = 0;
    virtual void Btn_ZoneT() = 0;
    virtual void Btn_ZoneN() = 0;
    // Blocks and the clipboard (tags 61 to 64, 704).
    virtual void MenuCopierBlock() = 0;
    virtual void MenuCouperBlock() = 0;
    virtual void MenuCollerBlock() = 0;
    virtual void MenuCopierSchemaEntier() = 0;
    virtual void Btn_BlockLire() = 0;
    virtual void Btn_Image() = 0;
};

/// The target of the commands for an editor window; by default the window
/// itself.
TService<std::unique_ptr<ICibleChild>(TChild&)>& ServiceCibleChild();
std::unique_ptr<ICibleChild> CibleChild(TChild& AChild);

/// What an item is in the bars.
enum TGenreCommande : uint8_t {
    gcBouton,     ///< a command
    gcMode,       ///< a checkable tool button of button group 1 (the edit modes)
    gcSousMenu,   ///< a menu or sub-menu
    gcListe,      ///< a list whose entries are filled at run time
    gcConteneur,  ///< a status panel on the information bar
    gcStatique,   ///< a fixed text
};

/// Who runs an item.
enum TRouteCommande : uint8_t {
    rcAucune,    ///< nothing: sub-menus, lists, panels, and the tag 9 entry
    rcMDI,       ///< the main window itself, with or without an editor window
    rcDocument,  ///< a document command: only with an active editor window
    rcOutil,     ///< a tool button: stores its tag in the window, then runs
};

using TAppelChild = void (*)(ICibleChild&);
using TAppelMDI = void (*)(TMDI&);

struct TCommande
{
    const char16_t* Nom;
    int Tag;
    const char16_t* Titre;
    /// The shortcut in QKeySequence's portable form, empty for none.
    const char* Touche;
    /// Index into Categories().
    int Categorie;
    TGenreCommande Genre;
    TRouteCommande Route;
    /// Stays enabled while no document is open.
    bool SansDocument;
    /// The mode a mode button enters.
    TMode Mode;
    /// What runs on the active editor window (rcDocument, rcOutil).
    TAppelChild SurChild;
    /// What the main window runs (rcMDI; for rcDocument when the command
    /// works on every window).
    TAppelMDI SurMDI;
    /// What the item reaches, in the program's words; empty when it does
    /// nothing. An item whose method is not there yet names it here and has
    /// no handler: it stays disabled until the method comes.
    const char* Appel;
    /// The command only shows something about the document (beside the view
    /// buttons of its category, which all do).
    bool Montre = false;

    QString NomTexte() const { return QString::fromUtf16(Nom); }
    QString TitreTexte() const { return QString::fromUtf16(Titre); }
    /// The item waits for its method.
    bool EnAttente() const { return Appel[0] != 0 && !SurChild && !SurMDI && Genre != gcMode; }
    /// The item only shows (the view buttons, the document's information):
    /// it may run in the middle of an action.
    bool MontreSeulement() const;
    /// A command of the main window's File menu (new, open, a recent file,
    /// quit): it opens or closes documents, so it waits, as a document
    /// command does, for the action under way in the active window.
    bool AttendAction() const;
};

/// Every item, category by category in the designed order.
std::span<const TCommande> Commandes();
/// The row of an item, null for an unknown name.
const TCommande* CommandeNommee(QStringView ANom);
/// The 19 categories, "Menus" first.
const QStringList& Categories();

enum TGenrePlace : uint8_t { gpMenuPrincipal, gpMenu, gpBarre, gpPopup };

/// A holder of the designed layout and its items in order, names separated by
/// spaces, "/" for a separator.
struct TPlace
{
    const char16_t* Nom;
    TGenrePlace Genre;
    const char16_t* Contenu;

    QString NomTexte() const { return QString::fromUtf16(Nom); }
    /// The names, "/" included.
    QStringList Elements() const;
};

/// The main menu bar, its menus and sub-menus, the toolbars in their index
/// order (the main menu bar is toolbar 9) and the popups.
std::span<const TPlace> Places();
/// The names of the toolbars by index (0 to 10).
const QStringList& NomsBarres();

/// The four family programs of the Tools menu: tag, the title of their
/// application window, their program file in the program's folder.
struct TProgrammeFamille
{
    int Tag;
    const char16_t* Titre;
    const char16_t* Fichier;
};
std::span<const TProgrammeFamille> ProgrammesFamille();
