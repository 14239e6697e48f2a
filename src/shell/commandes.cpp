/*
 * Holds the static table of every command the main window can show: submenus, menu items, toolbar
 * buttons, mode buttons, list items and containers. It also holds where each one appears in menus,
 * toolbars and popups, and the numbers and names of the family's other programs. Each TCommande
 * row carries a name, tag, title, shortcut, category index, kind, route, whether it works without
 * a document, a mode, and a handler on either the editor target or the main window. Editor
 * handlers receive an ICibleChild, built per call through ServiceCibleChild; the default
 * TCibleChildReelle forwards to the TChild. Rows are found by name through CommandeNommee.
 */
#include "shell/commandes.h"

#include "dialogs/imprimante.h"
#include "editor/child.h"
#include "foundation/ui/executeurmodal.h"
#include "model/folio.h"
#include "schematic/schema.h"
#include "shell/apropos.h"
#include "shell/mdi.h"
#include "shell/miseajour.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace {

/// F9, F12: a tool window on screen goes, a hidden one comes. One minimised
/// alone (a window manager's task bar offers it a button) comes back: it is
/// not on screen, whatever Qt counts as visible.
void BasculerFenetreOutil(QWidget& AOutil)
{
    // A minimised window still counts as visible to Qt, so without this branch the toggle below
    // would hide it instead of bringing it back.
    if (AOutil.isVisible() && (AOutil.windowState() & Qt::WindowMinimized)) {
        // Only the minimised bit is cleared, so a window that was maximised before comes back
        // maximised.
        AOutil.setWindowState(AOutil.windowState() & ~Qt::WindowMinimized);
        AOutil.raise();
        return;
    }
    // Otherwise a plain toggle: visible becomes hidden and hidden becomes shown.
    AOutil.setVisible(!AOutil.isVisible());
}

/// The editor window itself as the target of the commands.
class TCibleChildReelle final : public ICibleChild
{
public:
    // Keeps a reference, not a copy: the TChild must outlive this target.
    explicit TCibleChildReelle(TChild& c) : C(c) {}

    // Each override except Fermer and MontrerMenuRegle passes its arguments unchanged to the
    // TChild method of the same name and returns that method's result.
    bool MenuFichierSauver(bool AShowWait) override { return C.MenuFichierSauver(AShowWait); }
    bool MenuFichierSauverSous() override { return C.MenuFichierSauverSous(); }
    void MenuMiseEnPage() override { C.MenuMiseEnPage(); }
    void MenuEditionAnnuler(bool ATerminerModeAvant) override { C.MenuEditionAnnuler(ATerminerModeAvant); }
    void Btn_Print() override { C.Btn_Print(); }
    void MenuEffacerSurbrillance() override { C.MenuEffacerSurbrillance(); }
    // Walks up the parents to the first QMdiSubWindow, so the close goes through the sub-window.
    // C.close() is used only when the editor sits in no sub-window.
    void Fermer() override
    {
        // The sub-window's close asks the window (TChild::Fermer).
        for (QWidget* w = C.parentWidget(); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->close();
                return;
            }
        C.close();
    }
    void Rafraichir(bool Scroll) override { C.Rafraichir(Scroll); }
    void Btn_VuePr() override { C.Btn_VuePr(); }
    void Btn_VueEntier() override { C.Btn_VueEntier(); }
    void Btn_VueFeu() override { C.Btn_VueFeu(); }
    void AfficherCacherRegle() override { C.AfficherCacherRegle(); }
    void ChangerUnite(TUnite NewUnite) override { C.ChangerUnite(NewUnite); }
    bool ChangerZoom(double Z, bool UpdateBtn, bool CentreEcran) override
    {
        return C.ChangerZoom(Z, UpdateBtn, CentreEcran);
    }
    void MemoriserVueOld() override { C.MemoriserVueOld(); }
    void ChangerAccro(int Index, bool DRegle) override { C.ChangerAccro(Index, DRegle); }

    void ChangerFolio(int Index) override { C.ChangerFolio(Index); }
    void Panel2Click(Qt::MouseButton Button) override { C.Panel2Click(Button); }
    void BtnSB(int Tag, bool Down, TMode M) override { C.BtnSB(Tag, Down, M); }
    void MontrerMenuRegle(QPoint Position) override
    {
        // With no ruler menu on the window, nothing is shown and the call does nothing.
        if (C.PpMenuRegle)
            ExecuterMenu(*C.PpMenuRegle, Position);
    }
    void MenuParametreTransfert() override { C.MenuParametreTransfert(); }
    void MenuCommandOstrune() override { C.MenuCommandOstrune(); }
    void MenuVRE() override { C.MenuVRE(); }
    void MenuEffacerVRE() override { C.MenuEffacerVRE(); }
    void MenuCreerFichierTRA() override { C.MenuCreerFichierTRA(); }
    void MenuCreerFichierCalay() override { C.MenuCreerFichierCalay(); }
    void MenuCreerFichierCIR() override { C.MenuCreerFichierCIR(); }
    void MenuTransfertMK() override { C.MenuTransfertMK(); }
    void MenuTransfertOstrune() override { C.MenuTransfertOstrune(); }
    void Btn_Chercher() override { C.Btn_Chercher(); }
    void MenuListeC() override { C.MenuListeC(); }
    void MenuEditerSymbole() override { C.MenuEditerSymbole(); }
    void Btn_Taille(int Tag) override { C.Btn_Taille(Tag); }
    void Btn_NewSymbole100() override { C.Btn_NewSymbole100(); }
    void Btn_NewSymbole135() override { C.Btn_NewSymbole135(); }
    void Btn_Texte() override { C.Btn_Texte(); }
    void Btn_Style() override { C.Btn_Style(); }
    void Btn_ZoneT() override { C.Btn_ZoneT(); }
    void Btn_ZoneN() override { C.Btn_ZoneN(); }
    void MenuCopierBlock() override { C.MenuCopierBlock(); }
    void MenuCouperBlock() override { C.MenuCouperBlock(); }
    void MenuCollerBlock() override { C.MenuCollerBlock(); }
    void MenuCopierSchemaEntier() override { C.MenuCopierSchemaEntier(); }
    void Btn_BlockLire() override { C.Btn_BlockLire(); }
    void Btn_Image() override { C.Btn_Image(); }

    void MenuNouveauFolio() override { C.MenuNouveauFolio(); }
    void MenuChangerNomFolio() override { C.MenuChangerNomFolio(); }
    void MenuClasserFolio() override { C.MenuClasserFolio(); }
    void MenuEffacerFolio() override { C.MenuEffacerFolio(); }
    void MenuSupprimerFolio() override { C.MenuSupprimerFolio(); }
    void MenuDupliquerFolio() override { C.MenuDupliquerFolio(); }
    void MenuInsererFolio() override { C.MenuInsererFolio(); }
    void MenuModifierChamp(int Ch, bool AVisible) override { C.MenuModifierChamp(Ch, AVisible); }
    void MenuModifierBrocheNum(bool AVisible) override { C.MenuModifierBrocheNum(AVisible); }
    void MenuModifierStyleChamp(int ch) override { C.MenuModifierStyleChamp(ch); }
    void MenuRepositionnerChamp() override { C.MenuRepositionnerChamp(); }
    void MenuCartoucheSupprimer() override { C.MenuCartoucheSupprimer(); }
    void MenuCartoucheIntegrer() override { C.MenuCartoucheIntegrer(); }
    void MenuNumeroterSymbole() override { C.MenuNumeroterSymbole(); }
    void MenuModifierSchema() override { C.MenuModifierSchema(); }
    void MenuNumeroterLabel() override { C.MenuNumeroterLabel(); }
    void MenuGestionnaireDeLien() override { C.MenuGestionnaireDeLien(); }
    void MenuCartoucheEditer() override { C.MenuCartoucheEditer(); }
    void MenuCadreRepere() override { C.MenuCadreRepere(); }
    void MenuOuvrirRTF() override { C.MenuOuvrirRTF(); }
    void MenuEnvoyerMail() override { C.MenuEnvoyerMail(); }
    void Btn_Info() override { C.Btn_Info(); }

private:
    // Not owned; every call goes to this one editor window.
    TChild& C;
};

// ---- rows ----

constexpr TCommande Commande(const char16_t* nom, int tag, const char16_t* titre, const char* touche, int cat,
                             TGenreCommande genre, TRouteCommande route, bool sansDocument, TMode mode,
                             TAppelChild surChild, TAppelMDI surMDI, const char* appel)
{
    // Fields follow TCommande's declaration order. The last one, Montre, always starts false here;
    // only QuiMontre sets it.
    return TCommande{nom, tag, titre, touche, cat, genre, route, sansDocument, mode, surChild, surMDI, appel, false};
}

/// The same row, marked as a command that only shows something.
constexpr TCommande QuiMontre(TCommande c)
{
    // Works on a copy, so the wrapped row can be built inline in the constant table.
    c.Montre = true;
    return c;
}

/// A document command on the active editor window.
constexpr TCommande Doc(const char16_t* nom, int tag, const char16_t* titre, const char* touche, int cat, TAppelChild f,
                        const char* appel)
{
    // Routed to the document: no main-window handler, no mode, and never usable without a
    // document.
    return Commande(nom, tag, titre, touche, cat, gcBouton, rcDocument, false, mNul, f, nullptr, appel);
}

/// A document command that the main window runs over its windows.
constexpr TCommande DocMDI(const char16_t* nom, int tag, const char16_t* titre, int cat, TAppelMDI f, const char* appel)
{
    // A document route with a main-window handler. These rows have no shortcut, and AttendAction
    // is false for them because their route is not rcMDI.
    return Commande(nom, tag, titre, "", cat, gcBouton, rcDocument, false, mNul, nullptr, f, appel);
}

/// A document command whose method is not there yet.
constexpr TCommande DocAttente(const char16_t* nom, int tag, const char16_t* titre, const char* touche, int cat,
                               const char* appel)
{
    return Commande(nom, tag, titre, touche, cat, gcBouton, rcDocument, false, mNul, nullptr, nullptr, appel);
}

/// A command of the main window.
constexpr TCommande Cmd(const char16_t* nom, int tag, const char16_t* titre, const char* touche, int cat,
                        bool sansDocument, TAppelMDI f, const char* appel)
{
    // The caller decides through sansDocument whether the command stays usable with no window
    // open.
    return Commande(nom, tag, titre, touche, cat, gcBouton, rcMDI, sansDocument, mNul, nullptr, f, appel);
}

/// A mode button.
constexpr TCommande Mode(const char16_t* nom, int tag, const char16_t* titre, int cat, TMode mode, const char* appel)
{
    // A mode row carries no handler: the TMode value it holds is what gets applied, with kind
    // gcMode and route rcOutil.
    return Commande(nom, tag, titre, "", cat, gcMode, rcOutil, false, mode, nullptr, nullptr, appel);
}

/// A tool button running a command of the window.
constexpr TCommande Outil(const char16_t* nom, int tag, const char16_t* titre, int cat, TAppelChild f,
                          const char* appel)
{
    // Toolbar route rcOutil with an editor handler and no shortcut.
    return Commande(nom, tag, titre, "", cat, gcBouton, rcOutil, false, mNul, f, nullptr, appel);
}

// Rows that run nothing: tag 0, route rcAucune and no handler. They stand for submenus, lists,
// containers and static labels, with the kind telling which.
constexpr TCommande Sans(const char16_t* nom, const char16_t* titre, int cat, TGenreCommande genre)
{
    return Commande(nom, 0, titre, "", cat, genre, rcAucune, false, mNul, nullptr, nullptr, "");
}

// Category indexes stored in each row; the order must match Categories(), where cMenus is "Menus"
// and cConfort, index 18, is "Confort", 19 entries each.
enum : int {
    cMenus,
    cFichier,
    cEdition,
    cFeuille,
    cOptimisation,
    cFenetre,
    cTransfert,
    cAffichage,
    cOutils,
    cEcran,
    cAccrochage,
    cBloc,
    cAction,
    cNouveau,
    cDessin,
    cDivers,
    cSymbole,
    cInformation,
    cConfort,
};

// The editor methods not there yet are named and left unbound; each gets its
// handler when its method comes.
const TCommande Table[] = {
    // "Menus"
    Sans(u"M00", u"&Fichier", cMenus, gcSousMenu),
    Sans(u"M60", u"&Edition", cMenus, gcSousMenu),
    Sans(u"dxBarSubItem1", u"Feuille", cMenus, gcSousMenu),
    Sans(u"M300", u"O&ptimisation", cMenus, gcSousMenu),
    Sans(u"M400", u"&Transfert", cMenus, gcSousMenu),
    Sans(u"M80", u"&Affichage", cMenus, gcSousMenu),
    Sans(u"M40", u"Fe&nêtre", cMenus, gcSousMenu),
    Sans(u"Menu4", u"&Outils", cMenus, gcSousMenu),

    // "Menu Fichier"
    Cmd(
        u"ComFichierNouveau", 1, u"&Nouveau", "Ctrl+N", cFichier, true, [](TMDI& m) { m.MenuFichierNouveau(); },
        "TMDI.MenuFichierNouveau"),
    Cmd(
        u"ComFichierNouveauD", 0, u"Nouveau Fichier vierge", "", cFichier, true,
        [](TMDI& m) { m.ComFichierNouveauVClick(); }, "TMDI.ComFichierNouveauVClick"),
    Cmd(
        u"ComFichierOuvrir", 2, u"&Ouvrir...", "Ctrl+O", cFichier, true,
        [](TMDI& m) { m.MenuFichierOuvrir(m.DernierDossierOuvert); }, "TMDI.MenuFichierOuvrir"),
    Doc(
        u"ComFichierSauver", 3, u"&Sauver", "Ctrl+S", cFichier, [](ICibleChild& c) { c.MenuFichierSauver(true); },
        "TChild.MenuFichierSauver(True)"),
    Doc(
        u"M04", 4, u"S&auver sous...", "", cFichier, [](ICibleChild& c) { c.MenuFichierSauverSous(); },
        "TChild.MenuFichierSauverSous"),
    DocMDI(
        u"M05", 5, u"Sa&uver tous", cFichier, [](TMDI& m) { m.SauverTous(); },
        "TChild.MenuFichierSauver(True) on every window"),
    Doc(
        u"ComEnvoyer", 14, u"Envoyer par mail", "", cFichier, [](ICibleChild& c) { c.MenuEnvoyerMail(); },
        "TChild.MenuEnvoyerMail"),
    Doc(
        u"M06", 6, u"&Fermer", "", cFichier, [](ICibleChild& c) { c.Fermer(); }, "close the active window"),
    DocMDI(
        u"M07", 7, u"F&ermer tous", cFichier, [](TMDI& m) { m.FermerTous(); }, "close every window"),
    Commande(u"M09", 9, u"Supprimer", "", cFichier, gcBouton, rcAucune, false, mNul, nullptr, nullptr, ""),
    Doc(
        u"M10", 10, u"&Mise en page...", "", cFichier, [](ICibleChild& c) { c.MenuMiseEnPage(); },
        "TChild.MenuMiseEnPage"),
    Cmd(
        u"M11", 11, u"&Configurer l'imprimante...", "", cFichier, false, [](TMDI& m) { ConfigurerImprimante(&m); },
        "ConfigurerImprimante"),
    Doc(
        u"M12", 12, u"&Imprimer...", "Ctrl+P", cFichier, [](ICibleChild& c) { c.Btn_Print(); }, "TChild.Btn_Print"),
    Cmd(
        u"ComFichierQuitter", 13, u"&Quitter", "Ctrl+Q", cFichier, true, [](TMDI& m) { m.close(); },
        "close the main window"),
    Cmd(
        u"MenuF1", 1, u"F1", "", cFichier, true, [](TMDI& m) { m.MenuOldFichierClick(1); }, "open recent file 1"),
    Cmd(
        u"MenuF2", 2, u"F2", "", cFichier, true, [](TMDI& m) { m.MenuOldFichierClick(2); }, "open recent file 2"),
    Cmd(
        u"MenuF3", 3, u"F3", "", cFichier, true, [](TMDI& m) { m.MenuOldFichierClick(3); }, "open recent file 3"),
    Sans(u"dxBarSubItem2", u"Cartouche", cFichier, gcSousMenu),
    Doc(
        u"M9_1", 901, u"Cadre repère...", "", cFichier, [](ICibleChild& c) { c.MenuCadreRepere(); },
        "TChild.MenuCadreRepere"),
    Doc(
        u"M08_3", 803, u"Editer...", "", cFichier, [](ICibleChild& c) { c.MenuCartoucheEditer(); },
        "TChild.MenuCartoucheEditer"),
    Doc(
        u"M08_2", 802, u"Intégrer les textes et les dessins", "", cFichier,
        [](ICibleChild& c) { c.MenuCartoucheIntegrer(); }, "TChild.MenuCartoucheIntegrer"),
    Doc(
        u"M08_1", 801, u"Supprimer", "", cFichier, [](ICibleChild& c) { c.MenuCartoucheSupprimer(); },
        "TChild.MenuCartoucheSupprimer"),

    // "Menu Edition"
    Doc(
        u"MAnnuler", 70, u"Annuler la dernière action", "Ctrl+Z", cEdition,
        [](ICibleChild& c) { c.MenuEditionAnnuler(true); }, "TChild.MenuEditionAnnuler(True)"),
    Doc(
        u"M63", 63, u"&Couper une partie", "Ctrl+X", cEdition, [](ICibleChild& c) { c.MenuCouperBlock(); },
        "TChild.MenuCouperBlock"),
    Doc(
        u"M61", 61, u"Co&pier une partie", "Ctrl+C", cEdition, [](ICibleChild& c) { c.MenuCopierBlock(); },
        "TChild.MenuCopierBlock"),
    Doc(
        u"M62", 62, u"C&oller la partie", "Ctrl+V", cEdition, [](ICibleChild& c) { c.MenuCollerBlock(); },
        "TChild.MenuCollerBlock"),
    Doc(
        u"M64", 64, u"Copier &Tout", "Ctrl+W", cEdition, [](ICibleChild& c) { c.MenuCopierSchemaEntier(); },
        "TChild.MenuCopierSchemaEntier"),

    // "Menu Feuille"
    Doc(
        u"dxBB510", 510, u"Nouvelle...", "", cFeuille, [](ICibleChild& c) { c.MenuNouveauFolio(); },
        "TChild.MenuNouveauFolio"),
    Doc(
        u"dxBB511", 511, u"Renommer...", "", cFeuille, [](ICibleChild& c) { c.MenuChangerNomFolio(); },
        "TChild.MenuChangerNomFolio"),
    Doc(
        u"dxBB516", 516, u"Classer...", "", cFeuille, [](ICibleChild& c) { c.MenuClasserFolio(); },
        "TChild.MenuClasserFolio"),
    Doc(
        u"dxBB512", 512, u"Effacer", "", cFeuille, [](ICibleChild& c) { c.MenuEffacerFolio(); },
        "TChild.MenuEffacerFolio"),
    Doc(
        u"dxBB513", 513, u"Supprimer...", "", cFeuille, [](ICibleChild& c) { c.MenuSupprimerFolio(); },
        "TChild.MenuSupprimerFolio"),
    Doc(
        u"dxBB514", 514, u"Dupliquer...", "", cFeuille, [](ICibleChild& c) { c.MenuDupliquerFolio(); },
        "TChild.MenuDupliquerFolio"),
    Doc(
        u"dxBB515", 515, u"Insérer...", "", cFeuille, [](ICibleChild& c) { c.MenuInsererFolio(); },
        "TChild.MenuInsererFolio"),

    // "Menu Optimisation"
    Sans(u"M310", u"&Noms des symboles", cOptimisation, gcSousMenu),
    Doc(
        u"M311", 311, u"&Afficher tous", "F1", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(1, true); },
        "TChild.MenuModifierChamp(1, True)"),
    Doc(
        u"M312", 312, u"&Cacher tous", "F2", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(1, false); },
        "TChild.MenuModifierChamp(1, False)"),
    Doc(
        u"M314", 314, u"&Modifier toutes les polices...", "", cOptimisation,
        [](ICibleChild& c) { c.MenuModifierStyleChamp(1); }, "TChild.MenuModifierStyleChamp(1)"),
    Doc(
        u"M313", 313, u"Re&numéroter", "", cOptimisation, [](ICibleChild& c) { c.MenuNumeroterSymbole(); },
        "TChild.MenuNumeroterSymbole"),
    Doc(
        u"M315", 315, u"Repositionner tous les champs", "", cOptimisation,
        [](ICibleChild& c) { c.MenuRepositionnerChamp(); }, "TChild.MenuRepositionnerChamp"),
    Sans(u"M320", u"&Valeur des symboles", cOptimisation, gcSousMenu),
    Doc(
        u"M321", 321, u"Afficher toutes", "F3", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(2, true); },
        "TChild.MenuModifierChamp(2, True)"),
    Doc(
        u"M322", 322, u"Cacher toutes", "F4", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(2, false); },
        "TChild.MenuModifierChamp(2, False)"),
    Doc(
        u"M323", 323, u"Modifier toutes les polices...", "", cOptimisation,
        [](ICibleChild& c) { c.MenuModifierStyleChamp(2); }, "TChild.MenuModifierStyleChamp(2)"),
    Sans(u"M330", u"&Empreintes des symboles", cOptimisation, gcSousMenu),
    Doc(
        u"M331", 331, u"Afficher toutes", "F5", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(3, true); },
        "TChild.MenuModifierChamp(3, True)"),
    Doc(
        u"M332", 332, u"Cacher toutes", "F6", cOptimisation, [](ICibleChild& c) { c.MenuModifierChamp(3, false); },
        "TChild.MenuModifierChamp(3, False)"),
    Doc(
        u"M333", 333, u"Modifier toutes les polices...", "", cOptimisation,
        [](ICibleChild& c) { c.MenuModifierStyleChamp(3); }, "TChild.MenuModifierStyleChamp(3)"),
    Sans(u"dxBarSubItem4", u"Broches des symboles", cOptimisation, gcSousMenu),
    Doc(
        u"M334", 334, u"Afficher tous les numéros", "", cOptimisation,
        [](ICibleChild& c) { c.MenuModifierBrocheNum(true); }, "TChild.MenuModifierBrocheNum(True)"),
    Doc(
        u"M335", 335, u"Masquer tous les numéros", "", cOptimisation,
        [](ICibleChild& c) { c.MenuModifierBrocheNum(false); }, "TChild.MenuModifierBrocheNum(False)"),
    Doc(
        u"M350", 350, u"E&diter tous les symboles...", "", cOptimisation, [](ICibleChild& c) { c.MenuEditerSymbole(); },
        "TChild.MenuEditerSymbole"),
    Doc(
        u"M344", 344, u"Modifier le schéma...", "", cOptimisation, [](ICibleChild& c) { c.MenuModifierSchema(); },
        "TChild.MenuModifierSchema"),
    Doc(
        u"M341", 341, u"&Liste des objets...", "F8", cOptimisation, [](ICibleChild& c) { c.MenuListeC(); },
        "TChild.MenuListeC"),
    Doc(
        u"dxBB345", 345, u"Numéroter le schéma...", "", cOptimisation, [](ICibleChild& c) { c.MenuNumeroterLabel(); },
        "TChild.MenuNumeroterLabel"),
    Doc(
        u"M342", 342, u"Gestionnaire de liens...", "", cOptimisation,
        [](ICibleChild& c) { c.MenuGestionnaireDeLien(); }, "TChild.MenuGestionnaireDeLien"),

    // "Menu Fenêtre"
    Cmd(
        u"M46", 4050, u"&Afficher le journal", "", cFenetre, false, [](TMDI& m) { m.AfficherJournal(); },
        "THTMLJournal.Afficher"),
    Cmd(
        u"M41", 4000, u"&Cascade", "", cFenetre, false, [](TMDI& m) { m.Cascade(); }, "cascade"),
    Cmd(
        u"M42", 4100, u"Mosaïque &verticale", "", cFenetre, false, [](TMDI& m) { m.MosaiqueVerticale(); },
        "vertical tiling"),
    Cmd(
        u"M43", 4200, u"Mosaïque &horizontale", "", cFenetre, false, [](TMDI& m) { m.MosaiqueHorizontale(); },
        "horizontal tiling"),
    Cmd(
        u"M44", 4300, u"&Réorganiser les icônes", "", cFenetre, false, [](TMDI& m) { m.ReorganiserIcones(); },
        "arrange icons"),
    Cmd(
        u"M45", 4400, u"&Tout réduire", "", cFenetre, false, [](TMDI& m) { m.ToutReduire(); },
        "minimise all, last first"),
    Sans(u"dxBarListItemFenetre", u"Liste des fenêtres", cFenetre, gcListe),
    Sans(u"dxBarSubItem3", u"Afficher la palette...", cFenetre, gcSousMenu),
    Cmd(
        u"M48", 4070, u"Liste des feuilles", "F9", cFenetre, false, [](TMDI& m) { BasculerFenetreOutil(*m.ToolFol); },
        "show or hide the sheet tool window"),
    Cmd(
        u"M47", 4060, u"Liste des symboles", "F12", cFenetre, false, [](TMDI& m) { BasculerFenetreOutil(*m.ToolSym); },
        "show or hide the symbol tool window"),

    // "Menu Transfert"
    Doc(
        u"M410", 410, u"&Paramètres VRE && Transfert...", "", cTransfert,
        [](ICibleChild& c) { c.MenuParametreTransfert(); }, "TChild.MenuParametreTransfert"),
    Doc(
        u"M411", 411, u"Commandes Ostrune...", "", cTransfert, [](ICibleChild& c) { c.MenuCommandOstrune(); },
        "TChild.MenuCommandOstrune"),
    Doc(
        u"M420", 420, u"&Vérification VRE", "", cTransfert, [](ICibleChild& c) { c.MenuVRE(); }, "TChild.MenuVRE"),
    Doc(
        u"M430", 430, u"&Effacer les erreurs", "", cTransfert, [](ICibleChild& c) { c.MenuEffacerVRE(); },
        "TChild.MenuEffacerVRE"),
    Doc(
        u"M450", 450, u"&Créer une netlist - Format TRA", "", cTransfert,
        [](ICibleChild& c) { c.MenuCreerFichierTRA(); }, "TChild.MenuCreerFichierTRA"),
    Doc(
        u"dxBB455", 455, u"Créer une netlist - Format Calay", "", cTransfert,
        [](ICibleChild& c) { c.MenuCreerFichierCalay(); }, "TChild.MenuCreerFichierCalay"),
    Doc(
        u"M460", 460, u"Créer un fichier CIR ( Simulation )", "", cTransfert,
        [](ICibleChild& c) { c.MenuCreerFichierCIR(); }, "TChild.MenuCreerFichierCIR"),
    Doc(
        u"M440", 440, u"&Transfert vers Melkaris", "", cTransfert, [](ICibleChild& c) { c.MenuTransfertMK(); },
        "TChild.MenuTransfertMK"),
    Doc(
        u"M470", 470, u"Transfert vers Ostrune", "", cTransfert, [](ICibleChild& c) { c.MenuTransfertOstrune(); },
        "TChild.MenuTransfertOstrune"),

    // "Menu Affichage"
    Doc(
        u"M89", 89, u"Afficher / cacher les règles", "", cAffichage, [](ICibleChild& c) { c.AfficherCacherRegle(); },
        "TChild.AfficherCacherRegle"),
    Doc(
        u"M93", 93, u"Effacer les surbrillances", "", cAffichage, [](ICibleChild& c) { c.MenuEffacerSurbrillance(); },
        "TChild.MenuEffacerSurbrillance"),
    Cmd(
        u"M90", 1200, u"Affi&cher toutes les palettes", "", cAffichage, true, [](TMDI& m) { m.AfficherPalettes(true); },
        "TMDI.AfficherPalettes(True)"),
    Cmd(
        u"M91", 1300, u"&Initialiser toutes les palettes", "", cAffichage, true, [](TMDI& m) { m.ResetPalette(); },
        "TMDI.ResetPalette"),
    Cmd(
        u"M92", 1400, u"Personnaliser...", "", cAffichage, true, [](TMDI& m) { m.Personnaliser(); },
        "the customisation dialog"),

    // "Menu Outils"
    Cmd(
        u"ComOption", 5000, u"&Options...", "", cOutils, true, [](TMDI& m) { m.MenuOption(0); }, "TMDI.MenuOption(0)"),
    Cmd(
        u"ComFichierAide", 5100, u"&Aide...", "", cOutils, true, [](TMDI& m) { m.AfficherAideSommaire(); },
        "help, topic Sommaire"),
    Cmd(
        u"ComAPropos", 5200, u"A &propos de...", "", cOutils, true,
        [](TMDI& m) { OuvrirDlgInfo(&m, m.ChildActif() ? m.ChildActif()->Sch->FileName : QString()); },
        "TMDI.MenuAPropos"),
    Cmd(
        u"ComInternet", 5300, u"Ressources Internet...", "", cOutils, true, [](TMDI& m) { OuvrirDlgInternet(&m); },
        "TMDI.MenuRessourceInternet"),
    Cmd(
        u"M54_1", 5700, u"&Brazimonte", "", cOutils, true, [](TMDI& m) { m.LancerProgrammeFamille(5700); },
        "start brazimonte"),
    Cmd(
        u"M54_2", 5800, u"Sabrel", "", cOutils, true, [](TMDI& m) { m.LancerProgrammeFamille(5800); }, "start sabrel"),
    Cmd(
        u"M54_3", 5900, u"Glanix", "", cOutils, true, [](TMDI& m) { m.LancerProgrammeFamille(5900); }, "start glanix"),
    Cmd(
        u"ComMAJ", 5050, u"Mise à jour des librairies...", "", cOutils, true, [](TMDI& m) { OuvrirDlgMAJ(&m); },
        "TMDI.MenuMiseAJourLibrairie"),
    Cmd(
        u"M54_4", 5950, u"Halvarn", "", cOutils, true, [](TMDI& m) { m.LancerProgrammeFamille(5950); },
        "start halvarn"),

    // "Palette Ecran"
    Outil(
        u"dxBB200", 200, u"Rafraîchir l'écran", cEcran, [](ICibleChild& c) { c.Rafraichir(false); },
        "TChild.Rafraichir(False)"),
    Mode(u"dxBB201", 201, u"Zoomer sur une zone", cEcran, mZoomZone, "mode mZoomZone"),
    Outil(
        u"dxBB202", 202, u"Revenir à la vue précédente", cEcran, [](ICibleChild& c) { c.Btn_VuePr(); },
        "TChild.Btn_VuePr"),
    Mode(u"dxBB205", 205, u"Se déplacer dans le schéma", cEcran, mMain, "mode mMain"),
    Outil(
        u"dxBB203", 203, u"Vue du schéma entier", cEcran, [](ICibleChild& c) { c.Btn_VueEntier(); },
        "TChild.Btn_VueEntier"),
    Sans(u"dxBarSubItemZoom", u"Zoom", cEcran, gcSousMenu),
    Sans(u"dxBarListItemZoom", u"Item Popup Zoom", cEcran, gcListe),
    Outil(
        u"dxBB206", 206, u"Vue de la feuille entière", cEcran, [](ICibleChild& c) { c.Btn_VueFeu(); },
        "TChild.Btn_VueFeu"),
    Sans(u"dxBarListItemFolio", u"Feuilles visibles", cEcran, gcListe),

    // "Palette Accrochage"
    Sans(u"dxBarSubItemAccro", u"Accro", cAccrochage, gcSousMenu),
    Sans(u"dxBarListItemAccro", u"Item Popup Accrochage", cAccrochage, gcListe),

    // "Palette Bloc"
    Mode(u"dxBB700", 700, u"Copier un bloc", cBloc, mBlockCopier, "mode mBlockCopier"),
    Mode(u"dxBB701", 701, u"Déplacer un bloc", cBloc, mBlockDeplacer, "mode mBlockDeplacer"),
    Mode(u"dxBB702", 702, u"Supprimer un bloc", cBloc, mBlockSupprimer, "mode mBlockSupprimer"),
    Mode(u"dxBB703", 703, u"Sauver un bloc", cBloc, mBlockEcrire, "mode mBlockEcrire"),
    Outil(
        u"dxBB704", 704, u"Ouvrir un bloc", cBloc, [](ICibleChild& c) { c.Btn_BlockLire(); }, "TChild.Btn_BlockLire"),

    // "Palette Action"
    Mode(u"dxBB600", 600, u"Déplacer un objet", cAction, mDeplacer, "mode mDeplacer"),
    Mode(u"dxBB603", 603, u"Modifier un objet", cAction, mModifier, "mode mModifier"),
    Mode(u"dxBB601", 601, u"Effacer un objet", cAction, mSupprimer, "mode mSupprimer"),
    Mode(u"MCopierMEF", 604, u"Copier la mise en forme", cAction, mCopierMiseEnForme, "mode mCopierMiseEnForme"),
    Mode(u"MScinderC", 605, u"Couper, scinder, simplifier un conducteur", cAction, mScinderConducteur,
         "mode mScinderConducteur"),

    // "Palette Nouveau"
    Mode(u"dxBB400", 400, u"Placer un fil", cNouveau, mFilNew, "mode mFilNew"),
    Mode(u"dxBB402", 402, u"Placer une jonction", cNouveau, mJonctionNew, "mode mJonctionNew"),
    Mode(u"dxBB403", 403, u"Placer un label", cNouveau, mLabelNew, "mode mLabelNew"),
    Mode(u"dxBB405", 405, u"Placer un bus", cNouveau, mBusNew, "mode mBusNew"),
    Mode(u"dxBB406", 406, u"Placer une entrée de bus", cNouveau, mEntreBusNew, "mode mEntreBusNew"),

// "Palette Dessin"
#define OUTIL_ATTENTE(nom, tag, titre, cat, appel)                                                                     \
    Commande(nom, tag, titre, "", cat, gcBouton, rcOutil, false, mNul, nullptr, nullptr, appel)
    Outil(
        u"dxBB901", 901, u"Définir et placer un texte", cDessin, [](ICibleChild& c) { c.Btn_Texte(); },
        "TChild.Btn_Texte"),
    Outil(
        u"dxBB910", 910, u"Placer une zone de texte", cDessin, [](ICibleChild& c) { c.Btn_ZoneT(); },
        "TChild.Btn_ZoneT"),
    Mode(u"dxBB902", 902, u"Placer une ligne", cDessin, mNewDst_lign, "mode mNewDst_lign"),
    Mode(u"dxBB903", 903, u"Placer un rectangle", cDessin, mNewDst_rect, "mode mNewDst_rect"),
    Mode(u"dxBB904", 904, u"Placer un rectangle arrondi", cDessin, mNewDst_recA, "mode mNewDst_recA"),
    Mode(u"dxBarButton1", 913, u"Placer une courbe de Bézier", cDessin, mNewDCourbe, "mode mNewDCourbe"),
    Mode(u"dxBB911", 911, u"Placer un cercle", cDessin, mNewDst_cerc, "mode mNewDst_cerc"),
    Mode(u"dxBB905", 905, u"Placer un bloc fonctionnel", cDessin, mNewDat_fct, "mode mNewDat_fct"),
    Mode(u"dxBB906", 906, u"Placer une tension", cDessin, mNewDat_V, "mode mNewDat_V"),
    Mode(u"dxBB907", 907, u"Placer un courant", cDessin, mNewDat_I, "mode mNewDat_I"),
    Outil(
        u"dxBB909", 909, u"Placer une image", cDessin, [](ICibleChild& c) { c.Btn_Image(); }, "TChild.Btn_Image"),
    Outil(
        u"dxBB908", 908, u"Style de trait par défaut", cDessin, [](ICibleChild& c) { c.Btn_Style(); },
        "TChild.Btn_Style"),
    Outil(
        u"dxBB912", 912, u"Placer une note", cDessin, [](ICibleChild& c) { c.Btn_ZoneN(); }, "TChild.Btn_ZoneN"),

    // "Palette Divers"
    Mode(u"dxBB1100", 1100, u"Se renseigner sur un objet", cDivers, mRenseigner, "mode mRenseigner"),
    QuiMontre(Outil(
        u"dxBB1101", 1101, u"Informations sur le schéma", cDivers, [](ICibleChild& c) { c.Btn_Info(); },
        "TChild.Btn_Info")),
    Mode(u"dxBB1102", 1102, u"Changer l'origine du repère", cDivers, mChangerOrigine, "mode mChangerOrigine"),
    Outil(
        u"dxBB1103", 1103, u"Chercher un objet", cDivers, [](ICibleChild& c) { c.Btn_Chercher(); },
        "TChild.Btn_Chercher"),

    // "Palette Symbole"
    Outil(
        u"dxBB300", 300, u"Placer un symbole", cSymbole, [](ICibleChild& c) { c.Btn_NewSymbole100(); },
        "TChild.Btn_NewSymbole100"),
    Outil(
        u"dxBB340", 340, u"Chercher un symbole", cSymbole, [](ICibleChild& c) { c.Btn_NewSymbole135(); },
        "TChild.Btn_NewSymbole135"),
    Outil(
        u"dxBB301", 301, u"1", cSymbole, [](ICibleChild& c) { c.Btn_Taille(301); }, "TChild.Btn_Taille(301)"),
    Outil(
        u"dxBB302", 302, u"2", cSymbole, [](ICibleChild& c) { c.Btn_Taille(302); }, "TChild.Btn_Taille(302)"),
    Outil(
        u"dxBB303", 303, u"3", cSymbole, [](ICibleChild& c) { c.Btn_Taille(303); }, "TChild.Btn_Taille(303)"),
    Outil(
        u"dxBB304", 304, u"4", cSymbole, [](ICibleChild& c) { c.Btn_Taille(304); }, "TChild.Btn_Taille(304)"),
    Outil(
        u"dxBB305", 305, u"5", cSymbole, [](ICibleChild& c) { c.Btn_Taille(305); }, "TChild.Btn_Taille(305)"),
    Outil(
        u"dxBB306", 306, u"6", cSymbole, [](ICibleChild& c) { c.Btn_Taille(306); }, "TChild.Btn_Taille(306)"),
    Outil(
        u"dxBB307", 307, u"7", cSymbole, [](ICibleChild& c) { c.Btn_Taille(307); }, "TChild.Btn_Taille(307)"),
    Outil(
        u"dxBB308", 308, u"8", cSymbole, [](ICibleChild& c) { c.Btn_Taille(308); }, "TChild.Btn_Taille(308)"),
    Outil(
        u"dxBB309", 309, u"9", cSymbole, [](ICibleChild& c) { c.Btn_Taille(309); }, "TChild.Btn_Taille(309)"),
    Outil(
        u"dxBB310", 310, u"10", cSymbole, [](ICibleChild& c) { c.Btn_Taille(310); }, "TChild.Btn_Taille(310)"),
    Outil(
        u"dxBB311", 311, u"11", cSymbole, [](ICibleChild& c) { c.Btn_Taille(311); }, "TChild.Btn_Taille(311)"),
    Outil(
        u"dxBB312", 312, u"Tai.", cSymbole, [](ICibleChild& c) { c.Btn_Taille(312); }, "TChild.Btn_Taille(312)"),
#undef OUTIL_ATTENTE

    // "Information"
    Cmd(
        u"dx250", 0, u"Unité", "", cInformation, false, [](TMDI& m) { m.BtnUniteClick(); }, "next ruler unit"),
    Sans(u"dxBarControlContainerItem1", u"Unité X", cInformation, gcConteneur),
    Sans(u"dxBarControlContainerItem2", u"Unité Y", cInformation, gcConteneur),
    Sans(u"dxBarControlContainerItem3", u"Message 1", cInformation, gcConteneur),
    Sans(u"dxBarControlContainerItem4", u"Message 2", cInformation, gcConteneur),

    // "Confort"
    Sans(u"dxBarStatic1", u" ", cConfort, gcStatique),
    Doc(
        u"M950", 950, u"Ouvrir le fichier RTF associé", "", cConfort, [](ICibleChild& c) { c.MenuOuvrirRTF(); },
        "TChild.MenuOuvrirRTF"),
};

// Each place lists, separated by spaces, the Nom values of the rows it holds; a submenu row's Nom,
// such as "M00", is also the key of the place that holds its contents. A name may appear in
// several places: dxBB300 sits in both the "Nouveau" and "Symbole" toolbars, and MAnnuler in both
// the edit menu and "Action". Names are matched against Table only by text, so renaming a row
// means renaming it here too.
const TPlace TablePlaces[] = {
    {u"Menu principal", gpMenuPrincipal, u"M00 M60 dxBarSubItem1 M300 M400 M80 M40 Menu4"},
    {u"M00", gpMenu,
     u"ComFichierNouveau / ComFichierOuvrir ComFichierSauver M04 M05 ComEnvoyer M06 M07 / dxBarSubItem2 M9_1 / "
     u"M10 M11 M12 / ComFichierQuitter / MenuF1 MenuF2 MenuF3"},
    {u"dxBarSubItem2", gpMenu, u"M08_3 / M08_2 M08_1"},
    {u"M60", gpMenu, u"MAnnuler / M63 M61 M62 / M64"},
    {u"dxBarSubItem1", gpMenu, u"dxBB510 dxBB511 dxBB516 / dxBB512 dxBB513 dxBB514 dxBB515 / dxBarListItemFolio"},
    {u"M300", gpMenu, u"M310 M320 M330 dxBarSubItem4 / M350 / M344 dxBB345 / M342 M341"},
    {u"M310", gpMenu, u"M311 M312 M314 / M313 / M315"},
    {u"M320", gpMenu, u"M321 M322 M323"},
    {u"M330", gpMenu, u"M331 M332 M333"},
    {u"dxBarSubItem4", gpMenu, u"M334 M335"},
    {u"M400", gpMenu, u"M410 M411 / M420 M430 / M450 dxBB455 M460 / M440 M470"},
    {u"M80", gpMenu, u"dxBB200 dxBB203 dxBB206 M89 / M93 / M90 M91 / M92"},
    {u"M40", gpMenu, u"M46 dxBarSubItem3 / M41 M42 M43 M44 M45 dxBarListItemFenetre"},
    {u"dxBarSubItem3", gpMenu, u"M48 M47"},
    {u"Menu4", gpMenu, u"ComOption ComMAJ / ComFichierAide ComInternet ComAPropos / M54_1 M54_2 M54_3 / M54_4"},
    {u"dxBarSubItemZoom", gpMenu, u"dxBarListItemZoom"},
    {u"dxBarSubItemAccro", gpMenu, u"dxBarListItemAccro"},
    // Toolbars 0 to 10; the main menu bar above is toolbar 9.
    {u"Fichier", gpBarre, u"ComFichierNouveauD ComFichierOuvrir ComFichierSauver M12 ComFichierQuitter ComFichierAide"},
    {u"Accrochage", gpBarre, u"dxBarSubItemAccro"},
    {u"Ecran", gpBarre, u"dxBB200 dxBB201 dxBB202 dxBB205 dxBB203 dxBB206 dxBarSubItemZoom dxBarListItemFolio"},
    {u"Bloc", gpBarre, u"dxBB700 dxBB701 dxBB702 dxBB703 dxBB704"},
    {u"Action", gpBarre, u"dxBB600 dxBB603 dxBB601 MAnnuler MCopierMEF MScinderC"},
    {u"Nouveau", gpBarre, u"dxBB300 dxBB400 dxBB402 dxBB403 dxBB405 dxBB406"},
    {u"Dessin", gpBarre,
     u"dxBB901 dxBB910 dxBB902 dxBB903 dxBB904 dxBB911 dxBarButton1 dxBB905 / dxBB906 dxBB907 dxBB909 dxBB912 "
     u"dxBB908"},
    {u"Divers", gpBarre, u"dxBB1100 dxBB1103 dxBB1101 dxBB1102"},
    {u"Symbole", gpBarre,
     u"dxBB300 dxBB340 dxBB301 dxBB302 dxBB303 dxBB304 dxBB305 dxBB306 dxBB307 dxBB308 dxBB309 dxBB310 dxBB311 "
     u"dxBB312"},
    {u"Information", gpBarre,
     u"dx250 dxBarControlContainerItem1 dxBarControlContainerItem2 dxBarControlContainerItem3 "
     u"dxBarControlContainerItem4"},
    {u"dxBarPopupMenuAction", gpPopup, u"dxBB600 dxBB603 dxBB601 MCopierMEF / dxBB205"},
    {u"dxBarPopupMenuFeuille", gpPopup, u"dxBB510 dxBB511 dxBB516 / dxBB512 dxBB513 dxBB514 dxBB515"},
    {u"dxBarPopupMenuSymb", gpPopup, u"M310 M320 M330 / M350"},
};

// The first field is the tag of the matching Outils menu row, and the number that row's
// LancerProgrammeFamille call passes (5700, 5800, 5900, 5950), so the two must stay equal.
const TProgrammeFamille TableProgrammes[] = {
    {5700, u"Brazimonte", u"brazimonte"},
    {5800, u"Sabrel", u"sabrel"},
    {5900, u"Glanix", u"glanix"},
    {5950, u"Halvarn", u"halvarn"},
};

}  // namespace

// Function-local static, built on first call; its default factory wraps the given TChild in a
// TCibleChildReelle.
TService<std::unique_ptr<ICibleChild>(TChild&)>& ServiceCibleChild()
{
    static TService<std::unique_ptr<ICibleChild>(TChild&)> service(
        [](TChild& c) -> std::unique_ptr<ICibleChild> { return std::make_unique<TCibleChildReelle>(c); });
    return service;
}

// Each call makes a new target owned by the caller; it refers to AChild and must not outlive it.
std::unique_ptr<ICibleChild> CibleChild(TChild& AChild)
{
    return ServiceCibleChild().Appeler(AChild);
}

// The table has static storage, so the span stays valid for the program's whole run; rows come in
// declaration order.
std::span<const TCommande> Commandes()
{
    return Table;
}

// Examples: dxBB200 (an Outil row in cEcran) gives true; dxBB201 is a mode, so false; dxBB1101 is
// marked by QuiMontre, so true; M89 is in cAffichage and unmarked, so false.
bool TCommande::MontreSeulement() const
{
    return Genre != gcMode && SurChild && (Categorie == cEcran || Montre);
}

// True for the file-menu rows routed to the main window: ComFichierNouveau, ComFichierOuvrir, M11,
// ComFichierQuitter and MenuF1 to MenuF3. M05 and M07 carry a main-window handler but are routed
// to the document, so they give false.
bool TCommande::AttendAction() const
{
    return Route == rcMDI && Categorie == cFichier;
}

// Linear, case-sensitive search that returns the first row with that exact name, or nullptr when
// none matches. Tags repeat across rows (901 for both M9_1 and dxBB901), so the name is what
// identifies a row.
const TCommande* CommandeNommee(QStringView ANom)
{
    for (const TCommande& c : Table)
        if (QStringView(c.Nom) == ANom)
            return &c;
    return nullptr;
}

// Indexed by the category enum above, so an index stored in a row gives its label directly.
const QStringList& Categories()
{
    static const QStringList c{
        QStringLiteral("Menus"),          QStringLiteral("Menu Fichier"),       QStringLiteral("Menu Edition"),
        QStringLiteral("Menu Feuille"),   QStringLiteral("Menu Optimisation"),  QStringLiteral("Menu Fenêtre"),
        QStringLiteral("Menu Transfert"), QStringLiteral("Menu Affichage"),     QStringLiteral("Menu Outils"),
        QStringLiteral("Palette Ecran"),  QStringLiteral("Palette Accrochage"), QStringLiteral("Palette Bloc"),
        QStringLiteral("Palette Action"), QStringLiteral("Palette Nouveau"),    QStringLiteral("Palette Dessin"),
        QStringLiteral("Palette Divers"), QStringLiteral("Palette Symbole"),    QStringLiteral("Information"),
        QStringLiteral("Confort"),
    };
    return c;
}

// Contenu is a null-terminated UTF-16 string; SkipEmptyParts makes double spaces harmless. "M08_3
// / M08_2 M08_1" gives "M08_3", "/", "M08_2", "M08_1": the "/" tokens stay in the list as elements
// of their own.
QStringList TPlace::Elements() const
{
    return QString::fromUtf16(Contenu).split(u' ', Qt::SkipEmptyParts);
}

std::span<const TPlace> Places()
{
    return TablePlaces;
}

// Index order of the toolbars: the gpBarre places appear in this same order, and "Menu principal"
// takes index 9 between "Symbole" and "Information".
const QStringList& NomsBarres()
{
    static const QStringList n{
        QStringLiteral("Fichier"),        QStringLiteral("Accrochage"),  QStringLiteral("Ecran"),
        QStringLiteral("Bloc"),           QStringLiteral("Action"),      QStringLiteral("Nouveau"),
        QStringLiteral("Dessin"),         QStringLiteral("Divers"),      QStringLiteral("Symbole"),
        QStringLiteral("Menu principal"), QStringLiteral("Information"),
    };
    return n;
}

// Static table, so the span stays valid; lookups by program number compare against the first
// field.
std::span<const TProgrammeFamille> ProgrammesFamille()
{
    return TableProgrammes;
}
