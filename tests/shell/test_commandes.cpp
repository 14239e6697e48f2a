// The main window's commands: every item of the bars against the designed
// table (name, tag, caption, shortcut, category, where it is placed, what it
// reaches on an editor window), and the commands driven as a user does.

#include "mdiessai.h"

#include "foundation/dossiers.h"
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/iconesbarre.h"
#include "foundation/ui/servicesshell.h"
#include "shell/glyphes.h"
#include "shell/personnaliser.h"

#include "foundation/ui/executeurmodal.h"
#include "foundation_ui/executeurscripte.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <set>

namespace {

// What an item reaches: the call recorded on the editor window; "mdi" run by
// the main window itself (tested on its own below); "attente" disabled until
// its method comes; "rien" enabled and doing nothing; "-" no command.
struct Attendu
{
    // Object name of the item. Each row looks it up twice: as a row through CommandeNommee and as
    // an action through m->Element.
    const char16_t* Nom;
    // Expected tag of both the row and its action. For a row routed rcOutil, MDIState.Tag must
    // also hold it after a trigger. Tags are not unique across rows: 901 is on M9_1 and dxBB901,
    // and 311 is on M311 and dxBB311.
    int Tag;
    // Caption with its '&' accelerator marks; "&&" stands for a literal ampersand. The expected
    // hint is derived from it by stripping those marks.
    const char16_t* Titre;
    // Shortcut in QKeySequence text form. The empty string gives an empty sequence, meaning no
    // shortcut.
    const char* Touche;
    // Must equal both the category name Categories() gives for the row and the category stored on
    // the action.
    const char16_t* Categorie;
    // Holder names separated by spaces, compared as a set with PorteursReels. A holder name that
    // contains spaces appears with underscores, as Menu_principal does. An empty string means the
    // item sits in no holder, as for M09 or dxBarListItemZoom.
    const char16_t* Porteurs;
    // The single call string expected on the editor window, or one of the words "-", "mdi",
    // "attente" or "rien" described above, which select the branches of TableDesElements.
    const char* Appel;
};

// Rows are checked in this order. The test compares the table size both with the number of
// distinct names seen and with Commandes().size(), so a repeated name or an extra row makes it
// fail.
const Attendu Table[] = {
    {u"M00", 0, u"&Fichier", "", u"Menus", u"Menu_principal", "-"},
    {u"M60", 0, u"&Edition", "", u"Menus", u"Menu_principal", "-"},
    {u"dxBarSubItem1", 0, u"Feuille", "", u"Menus", u"Menu_principal", "-"},
    {u"M300", 0, u"O&ptimisation", "", u"Menus", u"Menu_principal", "-"},
    {u"M400", 0, u"&Transfert", "", u"Menus", u"Menu_principal", "-"},
    {u"M80", 0, u"&Affichage", "", u"Menus", u"Menu_principal", "-"},
    {u"M40", 0, u"Fe&nêtre", "", u"Menus", u"Menu_principal", "-"},
    {u"Menu4", 0, u"&Outils", "", u"Menus", u"Menu_principal", "-"},

    {u"ComFichierNouveau", 1, u"&Nouveau", "Ctrl+N", u"Menu Fichier", u"M00", "mdi"},
    {u"ComFichierNouveauD", 0, u"Nouveau Fichier vierge", "", u"Menu Fichier", u"Fichier", "mdi"},
    {u"ComFichierOuvrir", 2, u"&Ouvrir...", "Ctrl+O", u"Menu Fichier", u"M00 Fichier", "mdi"},
    {u"ComFichierSauver", 3, u"&Sauver", "Ctrl+S", u"Menu Fichier", u"M00 Fichier", "MenuFichierSauver(true)"},
    {u"M04", 4, u"S&auver sous...", "", u"Menu Fichier", u"M00", "MenuFichierSauverSous()"},
    {u"M05", 5, u"Sa&uver tous", "", u"Menu Fichier", u"M00", "MenuFichierSauver(true)"},
    {u"ComEnvoyer", 14, u"Envoyer par mail", "", u"Menu Fichier", u"M00", "MenuEnvoyerMail()"},
    {u"M06", 6, u"&Fermer", "", u"Menu Fichier", u"M00", "Fermer()"},
    {u"M07", 7, u"F&ermer tous", "", u"Menu Fichier", u"M00", "Fermer()"},
    {u"M09", 9, u"Supprimer", "", u"Menu Fichier", u"", "rien"},
    {u"M10", 10, u"&Mise en page...", "", u"Menu Fichier", u"M00", "MenuMiseEnPage()"},
    {u"M11", 11, u"&Configurer l'imprimante...", "", u"Menu Fichier", u"M00", "mdi"},
    {u"M12", 12, u"&Imprimer...", "Ctrl+P", u"Menu Fichier", u"M00 Fichier", "Btn_Print()"},
    {u"ComFichierQuitter", 13, u"&Quitter", "Ctrl+Q", u"Menu Fichier", u"M00 Fichier", "mdi"},
    {u"MenuF1", 1, u"F1", "", u"Menu Fichier", u"M00", "mdi"},
    {u"MenuF2", 2, u"F2", "", u"Menu Fichier", u"M00", "mdi"},
    {u"MenuF3", 3, u"F3", "", u"Menu Fichier", u"M00", "mdi"},
    {u"dxBarSubItem2", 0, u"Cartouche", "", u"Menu Fichier", u"M00", "-"},
    {u"M9_1", 901, u"Cadre repère...", "", u"Menu Fichier", u"M00", "MenuCadreRepere()"},
    {u"M08_3", 803, u"Editer...", "", u"Menu Fichier", u"dxBarSubItem2", "MenuCartoucheEditer()"},
    {u"M08_2", 802, u"Intégrer les textes et les dessins", "", u"Menu Fichier", u"dxBarSubItem2",
     "MenuCartoucheIntegrer()"},
    {u"M08_1", 801, u"Supprimer", "", u"Menu Fichier", u"dxBarSubItem2", "MenuCartoucheSupprimer()"},

    {u"MAnnuler", 70, u"Annuler la dernière action", "Ctrl+Z", u"Menu Edition", u"M60 Action",
     "MenuEditionAnnuler(true)"},
    {u"M63", 63, u"&Couper une partie", "Ctrl+X", u"Menu Edition", u"M60", "MenuCouperBlock()"},
    {u"M61", 61, u"Co&pier une partie", "Ctrl+C", u"Menu Edition", u"M60", "MenuCopierBlock()"},
    {u"M62", 62, u"C&oller la partie", "Ctrl+V", u"Menu Edition", u"M60", "MenuCollerBlock()"},
    {u"M64", 64, u"Copier &Tout", "Ctrl+W", u"Menu Edition", u"M60", "MenuCopierSchemaEntier()"},

    {u"dxBB510", 510, u"Nouvelle...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille",
     "MenuNouveauFolio()"},
    {u"dxBB511", 511, u"Renommer...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille",
     "MenuChangerNomFolio()"},
    {u"dxBB516", 516, u"Classer...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille", "MenuClasserFolio()"},
    {u"dxBB512", 512, u"Effacer", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille", "MenuEffacerFolio()"},
    {u"dxBB513", 513, u"Supprimer...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille",
     "MenuSupprimerFolio()"},
    {u"dxBB514", 514, u"Dupliquer...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille",
     "MenuDupliquerFolio()"},
    {u"dxBB515", 515, u"Insérer...", "", u"Menu Feuille", u"dxBarSubItem1 dxBarPopupMenuFeuille", "MenuInsererFolio()"},

    {u"M310", 0, u"&Noms des symboles", "", u"Menu Optimisation", u"M300 dxBarPopupMenuSymb", "-"},
    {u"M311", 311, u"&Afficher tous", "F1", u"Menu Optimisation", u"M310", "MenuModifierChamp(1, true)"},
    {u"M312", 312, u"&Cacher tous", "F2", u"Menu Optimisation", u"M310", "MenuModifierChamp(1, false)"},
    {u"M314", 314, u"&Modifier toutes les polices...", "", u"Menu Optimisation", u"M310", "MenuModifierStyleChamp(1)"},
    {u"M313", 313, u"Re&numéroter", "", u"Menu Optimisation", u"M310", "MenuNumeroterSymbole()"},
    {u"M315", 315, u"Repositionner tous les champs", "", u"Menu Optimisation", u"M310", "MenuRepositionnerChamp()"},
    {u"M320", 0, u"&Valeur des symboles", "", u"Menu Optimisation", u"M300 dxBarPopupMenuSymb", "-"},
    {u"M321", 321, u"Afficher toutes", "F3", u"Menu Optimisation", u"M320", "MenuModifierChamp(2, true)"},
    {u"M322", 322, u"Cacher toutes", "F4", u"Menu Optimisation", u"M320", "MenuModifierChamp(2, false)"},
    {u"M323", 323, u"Modifier toutes les polices...", "", u"Menu Optimisation", u"M320", "MenuModifierStyleChamp(2)"},
    {u"M330", 0, u"&Empreintes des symboles", "", u"Menu Optimisation", u"M300 dxBarPopupMenuSymb", "-"},
    {u"M331", 331, u"Afficher toutes", "F5", u"Menu Optimisation", u"M330", "MenuModifierChamp(3, true)"},
    {u"M332", 332, u"Cacher toutes", "F6", u"Menu Optimisation", u"M330", "MenuModifierChamp(3, false)"},
    {u"M333", 333, u"Modifier toutes les polices...", "", u"Menu Optimisation", u"M330", "MenuModifierStyleChamp(3)"},
    {u"dxBarSubItem4", 0, u"Broches des symboles", "", u"Menu Optimisation", u"M300", "-"},
    {u"M334", 334, u"Afficher tous les numéros", "", u"Menu Optimisation", u"dxBarSubItem4",
     "MenuModifierBrocheNum(true)"},
    {u"M335", 335, u"Masquer tous les numéros", "", u"Menu Optimisation", u"dxBarSubItem4",
     "MenuModifierBrocheNum(false)"},
    {u"M350", 350, u"E&diter tous les symboles...", "", u"Menu Optimisation", u"M300 dxBarPopupMenuSymb",
     "MenuEditerSymbole()"},
    {u"M344", 344, u"Modifier le schéma...", "", u"Menu Optimisation", u"M300", "MenuModifierSchema()"},
    {u"M341", 341, u"&Liste des objets...", "F8", u"Menu Optimisation", u"M300", "MenuListeC()"},
    {u"dxBB345", 345, u"Numéroter le schéma...", "", u"Menu Optimisation", u"M300", "MenuNumeroterLabel()"},
    {u"M342", 342, u"Gestionnaire de liens...", "", u"Menu Optimisation", u"M300", "MenuGestionnaireDeLien()"},

    {u"M46", 4050, u"&Afficher le journal", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"M41", 4000, u"&Cascade", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"M42", 4100, u"Mosaïque &verticale", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"M43", 4200, u"Mosaïque &horizontale", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"M44", 4300, u"&Réorganiser les icônes", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"M45", 4400, u"&Tout réduire", "", u"Menu Fenêtre", u"M40", "mdi"},
    {u"dxBarListItemFenetre", 0, u"Liste des fenêtres", "", u"Menu Fenêtre", u"", "-"},
    {u"dxBarSubItem3", 0, u"Afficher la palette...", "", u"Menu Fenêtre", u"M40", "-"},
    {u"M48", 4070, u"Liste des feuilles", "F9", u"Menu Fenêtre", u"dxBarSubItem3", "mdi"},
    {u"M47", 4060, u"Liste des symboles", "F12", u"Menu Fenêtre", u"dxBarSubItem3", "mdi"},

    {u"M410", 410, u"&Paramètres VRE && Transfert...", "", u"Menu Transfert", u"M400", "MenuParametreTransfert()"},
    {u"M411", 411, u"Commandes Ostrune...", "", u"Menu Transfert", u"M400", "MenuCommandOstrune()"},
    {u"M420", 420, u"&Vérification VRE", "", u"Menu Transfert", u"M400", "MenuVRE()"},
    {u"M430", 430, u"&Effacer les erreurs", "", u"Menu Transfert", u"M400", "MenuEffacerVRE()"},
    {u"M450", 450, u"&Créer une netlist - Format TRA", "", u"Menu Transfert", u"M400", "MenuCreerFichierTRA()"},
    {u"dxBB455", 455, u"Créer une netlist - Format Calay", "", u"Menu Transfert", u"M400", "MenuCreerFichierCalay()"},
    {u"M460", 460, u"Créer un fichier CIR ( Simulation )", "", u"Menu Transfert", u"M400", "MenuCreerFichierCIR()"},
    {u"M440", 440, u"&Transfert vers Melkaris", "", u"Menu Transfert", u"M400", "MenuTransfertMK()"},
    {u"M470", 470, u"Transfert vers Ostrune", "", u"Menu Transfert", u"M400", "MenuTransfertOstrune()"},

    {u"M89", 89, u"Afficher / cacher les règles", "", u"Menu Affichage", u"M80", "AfficherCacherRegle()"},
    {u"M93", 93, u"Effacer les surbrillances", "", u"Menu Affichage", u"M80", "MenuEffacerSurbrillance()"},
    {u"M90", 1200, u"Affi&cher toutes les palettes", "", u"Menu Affichage", u"M80", "mdi"},
    {u"M91", 1300, u"&Initialiser toutes les palettes", "", u"Menu Affichage", u"M80", "mdi"},
    {u"M92", 1400, u"Personnaliser...", "", u"Menu Affichage", u"M80", "mdi"},

    {u"ComOption", 5000, u"&Options...", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"ComFichierAide", 5100, u"&Aide...", "", u"Menu Outils", u"Menu4 Fichier", "mdi"},
    {u"ComAPropos", 5200, u"A &propos de...", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"ComInternet", 5300, u"Ressources Internet...", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"M54_1", 5700, u"&Brazimonte", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"M54_2", 5800, u"Sabrel", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"M54_3", 5900, u"Glanix", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"ComMAJ", 5050, u"Mise à jour des librairies...", "", u"Menu Outils", u"Menu4", "mdi"},
    {u"M54_4", 5950, u"Halvarn", "", u"Menu Outils", u"Menu4", "mdi"},

    {u"dxBB200", 200, u"Rafraîchir l'écran", "", u"Palette Ecran", u"M80 Ecran", "Rafraichir(false)"},
    {u"dxBB201", 201, u"Zoomer sur une zone", "", u"Palette Ecran", u"Ecran", "BtnSB(201,true,11)"},
    {u"dxBB202", 202, u"Revenir à la vue précédente", "", u"Palette Ecran", u"Ecran", "Btn_VuePr()"},
    {u"dxBB205", 205, u"Se déplacer dans le schéma", "", u"Palette Ecran", u"Ecran dxBarPopupMenuAction",
     "BtnSB(205,true,12)"},
    {u"dxBB203", 203, u"Vue du schéma entier", "", u"Palette Ecran", u"M80 Ecran", "Btn_VueEntier()"},
    {u"dxBarSubItemZoom", 0, u"Zoom", "", u"Palette Ecran", u"Ecran", "-"},
    {u"dxBarListItemZoom", 0, u"Item Popup Zoom", "", u"Palette Ecran", u"", "-"},
    {u"dxBB206", 206, u"Vue de la feuille entière", "", u"Palette Ecran", u"M80 Ecran", "Btn_VueFeu()"},
    {u"dxBarListItemFolio", 0, u"Feuilles visibles", "", u"Palette Ecran", u"Ecran", "-"},

    {u"dxBarSubItemAccro", 0, u"Accro", "", u"Palette Accrochage", u"Accrochage", "-"},
    {u"dxBarListItemAccro", 0, u"Item Popup Accrochage", "", u"Palette Accrochage", u"", "-"},

    {u"dxBB700", 700, u"Copier un bloc", "", u"Palette Bloc", u"Bloc", "BtnSB(700,true,25)"},
    {u"dxBB701", 701, u"Déplacer un bloc", "", u"Palette Bloc", u"Bloc", "BtnSB(701,true,26)"},
    {u"dxBB702", 702, u"Supprimer un bloc", "", u"Palette Bloc", u"Bloc", "BtnSB(702,true,27)"},
    {u"dxBB703", 703, u"Sauver un bloc", "", u"Palette Bloc", u"Bloc", "BtnSB(703,true,28)"},
    {u"dxBB704", 704, u"Ouvrir un bloc", "", u"Palette Bloc", u"Bloc", "Btn_BlockLire()"},

    {u"dxBB600", 600, u"Déplacer un objet", "", u"Palette Action", u"Action dxBarPopupMenuAction", "BtnSB(600,true,8)"},
    {u"dxBB603", 603, u"Modifier un objet", "", u"Palette Action", u"Action dxBarPopupMenuAction", "BtnSB(603,true,9)"},
    {u"dxBB601", 601, u"Effacer un objet", "", u"Palette Action", u"Action dxBarPopupMenuAction", "BtnSB(601,true,10)"},
    {u"MCopierMEF", 604, u"Copier la mise en forme", "", u"Palette Action", u"Action dxBarPopupMenuAction",
     "BtnSB(604,true,34)"},
    {u"MScinderC", 605, u"Couper, scinder, simplifier un conducteur", "", u"Palette Action", u"Action",
     "BtnSB(605,true,35)"},

    {u"dxBB400", 400, u"Placer un fil", "", u"Palette Nouveau", u"Nouveau", "BtnSB(400,true,1)"},
    {u"dxBB402", 402, u"Placer une jonction", "", u"Palette Nouveau", u"Nouveau", "BtnSB(402,true,2)"},
    {u"dxBB403", 403, u"Placer un label", "", u"Palette Nouveau", u"Nouveau", "BtnSB(403,true,3)"},
    {u"dxBB405", 405, u"Placer un bus", "", u"Palette Nouveau", u"Nouveau", "BtnSB(405,true,4)"},
    {u"dxBB406", 406, u"Placer une entrée de bus", "", u"Palette Nouveau", u"Nouveau", "BtnSB(406,true,6)"},

    {u"dxBB901", 901, u"Définir et placer un texte", "", u"Palette Dessin", u"Dessin", "Btn_Texte()"},
    {u"dxBB910", 910, u"Placer une zone de texte", "", u"Palette Dessin", u"Dessin", "Btn_ZoneT()"},
    {u"dxBB902", 902, u"Placer une ligne", "", u"Palette Dessin", u"Dessin", "BtnSB(902,true,17)"},
    {u"dxBB903", 903, u"Placer un rectangle", "", u"Palette Dessin", u"Dessin", "BtnSB(903,true,15)"},
    {u"dxBB904", 904, u"Placer un rectangle arrondi", "", u"Palette Dessin", u"Dessin", "BtnSB(904,true,16)"},
    {u"dxBarButton1", 913, u"Placer une courbe de Bézier", "", u"Palette Dessin", u"Dessin", "BtnSB(913,true,19)"},
    {u"dxBB911", 911, u"Placer un cercle", "", u"Palette Dessin", u"Dessin", "BtnSB(911,true,18)"},
    {u"dxBB905", 905, u"Placer un bloc fonctionnel", "", u"Palette Dessin", u"Dessin", "BtnSB(905,true,20)"},
    {u"dxBB906", 906, u"Placer une tension", "", u"Palette Dessin", u"Dessin", "BtnSB(906,true,21)"},
    {u"dxBB907", 907, u"Placer un courant", "", u"Palette Dessin", u"Dessin", "BtnSB(907,true,22)"},
    {u"dxBB909", 909, u"Placer une image", "", u"Palette Dessin", u"Dessin", "Btn_Image()"},
    {u"dxBB908", 908, u"Style de trait par défaut", "", u"Palette Dessin", u"Dessin", "Btn_Style()"},
    {u"dxBB912", 912, u"Placer une note", "", u"Palette Dessin", u"Dessin", "Btn_ZoneN()"},

    {u"dxBB1100", 1100, u"Se renseigner sur un objet", "", u"Palette Divers", u"Divers", "BtnSB(1100,true,33)"},
    {u"dxBB1101", 1101, u"Informations sur le schéma", "", u"Palette Divers", u"Divers", "Btn_Info()"},
    {u"dxBB1102", 1102, u"Changer l'origine du repère", "", u"Palette Divers", u"Divers", "BtnSB(1102,true,24)"},
    {u"dxBB1103", 1103, u"Chercher un objet", "", u"Palette Divers", u"Divers", "Btn_Chercher()"},

    {u"dxBB300", 300, u"Placer un symbole", "", u"Palette Symbole", u"Nouveau Symbole", "Btn_NewSymbole100()"},
    {u"dxBB340", 340, u"Chercher un symbole", "", u"Palette Symbole", u"Symbole", "Btn_NewSymbole135()"},
    {u"dxBB301", 301, u"1", "", u"Palette Symbole", u"Symbole", "Btn_Taille(301)"},
    {u"dxBB302", 302, u"2", "", u"Palette Symbole", u"Symbole", "Btn_Taille(302)"},
    {u"dxBB303", 303, u"3", "", u"Palette Symbole", u"Symbole", "Btn_Taille(303)"},
    {u"dxBB304", 304, u"4", "", u"Palette Symbole", u"Symbole", "Btn_Taille(304)"},
    {u"dxBB305", 305, u"5", "", u"Palette Symbole", u"Symbole", "Btn_Taille(305)"},
    {u"dxBB306", 306, u"6", "", u"Palette Symbole", u"Symbole", "Btn_Taille(306)"},
    {u"dxBB307", 307, u"7", "", u"Palette Symbole", u"Symbole", "Btn_Taille(307)"},
    {u"dxBB308", 308, u"8", "", u"Palette Symbole", u"Symbole", "Btn_Taille(308)"},
    {u"dxBB309", 309, u"9", "", u"Palette Symbole", u"Symbole", "Btn_Taille(309)"},
    {u"dxBB310", 310, u"10", "", u"Palette Symbole", u"Symbole", "Btn_Taille(310)"},
    {u"dxBB311", 311, u"11", "", u"Palette Symbole", u"Symbole", "Btn_Taille(311)"},
    {u"dxBB312", 312, u"Tai.", "", u"Palette Symbole", u"Symbole", "Btn_Taille(312)"},

    {u"dx250", 0, u"Unité", "", u"Information", u"Information", "ChangerUnite(0)"},
    {u"dxBarControlContainerItem1", 0, u"Unité X", "", u"Information", u"Information", "-"},
    {u"dxBarControlContainerItem2", 0, u"Unité Y", "", u"Information", u"Information", "-"},
    {u"dxBarControlContainerItem3", 0, u"Message 1", "", u"Information", u"Information", "-"},
    {u"dxBarControlContainerItem4", 0, u"Message 2", "", u"Information", u"Information", "-"},

    {u"dxBarStatic1", 0, u" ", "", u"Confort", u"", "-"},
    {u"M950", 950, u"Ouvrir le fichier RTF associé", "", u"Confort", u"", "MenuOuvrirRTF()"},
};

// Turns the table's char16_t literals into QString; fromUtf16 without a length reads up to the
// terminating null.
QString Q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

/// Where each item is placed: item name -> holder names, sorted.
std::map<QString, std::set<QString>> PorteursReels(const TMDI& m)
{
    // Each key is an action's object name; each value is the set of holders that show it. An
    // action placed in several holders, such as ComFichierSauver in M00 and Fichier, gets one
    // entry per holder.
    std::map<QString, std::set<QString>> porteurs;
    // Every holder from Places() is visited. Its Genre selects where its actions are read: the
    // menu bar itself, a menu or popup found by name, or a toolbar found by index.
    for (const TPlace& p : Places()) {
        QList<QAction*> actions;
        switch (p.Genre) {
        // The menu bar's actions are the menuActions of the main menus, so M00, M60 and the others
        // get the holder Menu_principal.
        case gpMenuPrincipal:
            actions = m.menuBar()->actions();
            break;
        // Menus and popups are both QMenus reached through m.Menu by their text name.
        case gpMenu:
        case gpPopup:
            actions = m.Menu(p.NomTexte())->actions();
            break;
        // Toolbars are addressed by position, so the name is turned into its index in NomsBarres()
        // before Barre is called.
        case gpBarre:
            actions = m.Barre(int(NomsBarres().indexOf(p.NomTexte())))->actions();
            break;
        }
        // Separators are skipped because they carry no name to check. Spaces in the holder name
        // become '_' so the table can list several holders in one space-separated string.
        for (QAction* a : actions)
            if (!a->isSeparator())
                porteurs[a->objectName()].insert(p.NomTexte().replace(u' ', u'_'));
    }
    // Items found in no holder are simply absent from the map; the caller treats a missing key as
    // an empty set.
    return porteurs;
}

// Adds a document-opening helper and the resulting editor window to the base fixture, for tests
// that need an active child to receive commands.
class CommandesTest : public MDITest
{
protected:
    /// The main window with a document of three sheets open.
    std::unique_ptr<TMDI> CreerAvecDocument(int ANbFeuilles = 3)
    {
        // Writes plan.dv5 with the requested number of sheets into the output folder and opens it
        // through the main window, as a user's Open would.
        auto m = CreerMDI();
        const QString doc = Chemin(QStringLiteral("plan.dv5"));
        EcrireDocument(doc, ANbFeuilles);
        Child = m->OuvrirSchemaAjuste(doc);
        // EXPECT rather than ASSERT: a gtest ASSERT cannot be used in a function that returns a
        // value. Callers therefore ASSERT on Child themselves.
        EXPECT_NE(Child, nullptr);
        return m;
    }

    /// The toolbar button of an item.
    static QToolButton* Bouton(TMDI& m, const QString& ABarre, const QString& ANom)
    {
        // The toolbar is found by object name. The result is null when that toolbar does not exist
        // or when the action's widget on it is not a QToolButton.
        QToolBar* t = m.findChild<QToolBar*>(ABarre);
        return t ? qobject_cast<QToolButton*>(t->widgetForAction(m.Element(ANom))) : nullptr;
    }

    // Editor window of the document opened by CreerAvecDocument. It stays null in tests that only
    // call CreerMDI.
    TChild* Child = nullptr;
};

/// A drawing of the resources rendered at a size, as the icon engine does.
QImage ImageDessin(const QString& AFichier, int ATaille)
{
    // Renders the SVG file at ATaille by ATaille pixels. render() with no target rectangle fills
    // the whole painter device.
    QSvgRenderer r(AFichier);
    QImage image(ATaille, ATaille, QImage::Format_ARGB32_Premultiplied);
    // Starts from full transparency so that only the drawing's own ink has alpha. The
    // empty-drawing check and the pixel comparisons depend on this.
    image.fill(Qt::transparent);
    QPainter p(&image);
    r.render(&p);
    p.end();
    // Converted to plain ARGB32 so it compares pixel for pixel with Pixels(), which converts the
    // shown glyph to the same format.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Pixels(const QPixmap& AGlyphe)
{
    // Gives the glyphs the same format as ImageDessin, so the QImage comparisons below compare
    // like with like.
    return AGlyphe.toImage().convertToFormat(QImage::Format_ARGB32);
}

/// The items that show a glyph: every command and mode, and the sub-menus
/// inside menus and popups. The quick-symbol buttons, the size button and the
/// unit button show their texts; the sub-menus of the menu bar and of the
/// toolbars show their captions.
QStringList ElementsAGlyphe()
{
    // The list keeps its order: commands first, in Commandes() order, then the sub-menus, in
    // holder order.
    QStringList noms;
    for (const TCommande& c : Commandes()) {
        const QString nom = c.NomTexte();
        // Items that show text instead of a glyph are excluded. These are rows routed rcOutil with
        // a tag from 301 to 312 (dxBB301 to dxBB312), plus dx250. M311 has tag 311 but is kept
        // unless its route is rcOutil.
        const bool texte = (c.Route == rcOutil && c.Tag >= 301 && c.Tag <= 312) || nom == u"dx250";
        if ((c.Genre == gcBouton || c.Genre == gcMode) && !texte)
            noms << nom;
    }
    // Only sub-menus nested in menus or popups draw a glyph. Those on the menu bar or on toolbars
    // show their captions and are never reached here.
    for (const TPlace& p : Places())
        if (p.Genre == gpMenu || p.Genre == gpPopup)
            for (const QString& nom : p.Elements())
                if (const TCommande* c = CommandeNommee(nom); c && c->Genre == gcSousMenu && !noms.contains(nom))
                    noms << nom;
    // CaptureGlyphes lays its sheet out from this same list, and ChaqueElementMontreSonDessin
    // asserts it holds more than 100 names.
    return noms;
}

// Checks every row of Table against the built command and its action: tag, captions, shortcut,
// category and placement. It then triggers each row that calls the editor and checks the single
// call recorded and the tag stored.
TEST_F(CommandesTest, TableDesElements)
{
    auto m = CreerAvecDocument();
    ASSERT_NE(Child, nullptr);
    // Placement is read once, before any command is triggered, so it reflects the layout as the
    // window was built.
    const auto porteurs = PorteursReels(*m);
    // Collects, while it lives, each call name made on an editor window and the window it reached,
    // as read back through Appels and Fenetres.
    TEnregistreurCommandes enregistreur;

    // Counts distinct names, so the final size check fails if a name is repeated in Table.
    std::set<QString> vus;
    for (const Attendu& e : Table) {
        const QString nom = Q(e.Nom);
        // Names the row in every failure inside this iteration.
        SCOPED_TRACE(nom.toStdString());
        vus.insert(nom);
        const TCommande* c = CommandeNommee(nom);
        // An ASSERT here ends the whole test, not only this row, when a designed row is missing.
        ASSERT_NE(c, nullptr);
        QAction* a = m->Element(nom);
        ASSERT_NE(a, nullptr);
        // The row and the action built from it.
        EXPECT_EQ(c->Tag, e.Tag);
        EXPECT_EQ(c->TitreTexte(), Q(e.Titre));
        EXPECT_EQ(Categories().at(c->Categorie), Q(e.Categorie));
        EXPECT_EQ(a->objectName(), nom);
        // Tag and category are also read back from the action itself. This proves the values reach
        // the toolbar side, not only the row.
        EXPECT_EQ(TagElementBarre(a), e.Tag);
        EXPECT_EQ(CategorieElementBarre(a), Q(e.Categorie));
        // Only the primary key sequence is compared. An empty Touche expects no shortcut at all.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.Touche)));
        // Captions the program changes at run time: the quick-symbol buttons,
        // the recent files and the zoom and snap sub-menus.
        if (!nom.startsWith(QStringLiteral("dxBB3")) && !nom.startsWith(QStringLiteral("MenuF"))
            && !nom.startsWith(QStringLiteral("dxBarSubItemZoom"))
            && !nom.startsWith(QStringLiteral("dxBarSubItemAccro"))) {
            // The action's text keeps the accelerator marks exactly as designed.
            EXPECT_EQ(a->text(), Q(e.Titre));
            // The hint is the caption as read, without accelerator marks.
            QString hint = Q(e.Titre);
            // A literal "&&" is parked as \x01, lone '&' marks are dropped, and the parked ones
            // come back as a single '&'. For example, "&Paramètres VRE && Transfert..." gives
            // "Paramètres VRE & Transfert...".
            hint.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
            // The unit button's hint is not compared; only its caption is.
            if (nom != u"dx250") {
                EXPECT_EQ(HintElementBarre(a), hint);
            }
        }
        // Where it is placed.
        const QStringList attendus = Q(e.Porteurs).split(u' ', Qt::SkipEmptyParts);
        // A name missing from the map counts as placed nowhere, which matches an empty expected
        // set.
        const auto it = porteurs.find(nom);
        const std::set<QString> reels = it == porteurs.end() ? std::set<QString>() : it->second;
        // Set comparison, so holder order in the table does not matter, but a missing or an extra
        // holder fails.
        EXPECT_EQ(reels, std::set<QString>(attendus.begin(), attendus.end()));

        // What it reaches, triggered with a recording editor window.
        const std::string appel = e.Appel;
        // Rows with no command, and rows the main window handles itself, are not triggered here;
        // the dedicated tests below cover the latter.
        if (appel == "-" || appel == "mdi")
            continue;
        // Clears what the previous row recorded, so this row's calls are judged alone.
        enregistreur.Vider();
        // Set to -1 so that, after the trigger, a tag that is still -1 shows no tool button stored
        // one.
        Child->MDIState.Tag = -1;
        // A pending row must be disabled, and triggering it anyway must reach no editor window.
        if (appel == "attente") {
            EXPECT_TRUE(c->EnAttente());
            EXPECT_FALSE(a->isEnabled());
            a->trigger();
            EXPECT_TRUE(enregistreur.Appels.isEmpty());
            continue;
        }
        // Undo is enabled while the window's stack holds a copy.
        if (nom == u"MAnnuler")
            m->ActualiserBoutonAnnuler(true, QStringLiteral("Annuler: essai"));
        // Paste is enabled once a part was copied.
        if (nom == u"M62")
            m->ActiverBoutonColler(true);
        // With a document open, every remaining command row must be enabled before it is
        // triggered.
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // M09 is such a row: enabled, yet its trigger reaches no editor window.
        if (appel == "rien") {
            EXPECT_TRUE(enregistreur.Appels.isEmpty());
            continue;
        }
        // Exactly one call, with the same text, argument list included, as the row's Appel.
        EXPECT_EQ(enregistreur.Appels, QStringList{QString::fromLatin1(e.Appel)});
        // The call must reach one window only: the document's child, not some other one.
        ASSERT_EQ(enregistreur.Fenetres.size(), 1);
        EXPECT_EQ(enregistreur.Fenetres[0], Child);
        // A tool button stores its tag first; a menu command does not.
        EXPECT_EQ(Child->MDIState.Tag, c->Route == rcOutil ? e.Tag : -1);
        // Releases any mode button this row checked, so the next row starts with no mode active.
        m->ReleverTousLesBouton();
    }
    // Nothing more in the table than the designed items.
    EXPECT_EQ(vus.size(), std::size(Table));
    // Together with the row lookups above, this means Commandes() holds exactly the designed
    // items, no more.
    EXPECT_EQ(Commandes().size(), std::size(Table));
    // Table uses 19 distinct category names, from Menus to Confort, and the category list must
    // hold no other.
    EXPECT_EQ(Categories().size(), 19);
}

// Every shortcut must be a function key or Ctrl plus one key, so no shortcut fires on a plain
// character key typed into the editor.
TEST_F(CommandesTest, RaccourcisSansToucheDeCaractere)
{
    auto m = CreerMDI();
    // Actions are taken from the main window, so the check covers the shortcuts as installed, not
    // only as designed.
    for (const TCommande& c : Commandes()) {
        const QKeySequence k = m->Element(c.NomTexte())->shortcut();
        // Items without a shortcut are skipped.
        if (k.isEmpty())
            continue;
        // Only the first key combination of the sequence is inspected.
        const QKeyCombination t = k[0];
        // F1 to F12 pass whatever their modifiers, since the check uses only the key range.
        const bool fonction = t.key() >= Qt::Key_F1 && t.key() <= Qt::Key_F12;
        // The modifiers must be exactly Ctrl: Ctrl+Shift or Alt combinations fail, and Ctrl+W
        // passes.
        EXPECT_TRUE(fonction || t.keyboardModifiers() == Qt::ControlModifier) << c.NomTexte().toStdString();
    }
}

// What may run in the middle of an action (a carried symbol) is told by the
// row, never by its tag: tags repeat.
TEST(Commandes, CeQuiAgitPendantUneActionTientALaLigneNonAuTag)
{
    // Gathers the names of every row whose MontreSeulement is true.
    std::set<QString> montrent;
    for (const TCommande& c : Commandes())
        if (c.MontreSeulement())
            montrent.insert(c.NomTexte());
    // Only the five view commands dxBB200, dxBB202, dxBB203 and dxBB206, plus the information
    // command dxBB1101, may act during an action.
    EXPECT_EQ(montrent,
              (std::set<QString>{QStringLiteral("dxBB200"), QStringLiteral("dxBB202"), QStringLiteral("dxBB203"),
                                 QStringLiteral("dxBB206"), QStringLiteral("dxBB1101")}));
    // A copy of the dxBB1101 row with its tag cleared stays show-only, so the answer does not come
    // from the tag 1101.
    TCommande info = *CommandeNommee(u"dxBB1101");
    info.Tag = 0;
    EXPECT_TRUE(info.MontreSeulement());
    // Giving dxBB1103 the tag 1101 does not make it show-only either: the same tag on another row
    // gives another answer.
    TCommande chercher = *CommandeNommee(u"dxBB1103");
    chercher.Tag = 1101;
    EXPECT_FALSE(chercher.MontreSeulement());
}

// With no document open, only the listed file, help, option, palette and family-program commands
// may be enabled.
TEST_F(CommandesTest, SansDocumentSeulesLesCommandesPrevuesSontActives)
{
    // Recent-file items MenuF1 to MenuF3 are not expected: with no recent files they must not be
    // enabled.
    auto m = CreerMDI();
    // The recent files show only when there are some.
    const std::set<QString> attendues{
        QStringLiteral("ComFichierNouveau"),
        QStringLiteral("ComFichierNouveauD"),
        QStringLiteral("ComFichierOuvrir"),
        QStringLiteral("ComFichierQuitter"),
        QStringLiteral("ComFichierAide"),
        QStringLiteral("ComOption"),
        QStringLiteral("M54_1"),
        QStringLiteral("M54_2"),
        QStringLiteral("M54_3"),
        QStringLiteral("M54_4"),
        QStringLiteral("M90"),
        QStringLiteral("M91"),
        QStringLiteral("M92"),
        QStringLiteral("ComAPropos"),
        QStringLiteral("ComInternet"),
        QStringLiteral("ComMAJ"),
    };
    // Only buttons and modes are counted; sub-menus and lists are checked one by one below.
    std::set<QString> actives;
    for (const TCommande& c : Commandes())
        if ((c.Genre == gcBouton || c.Genre == gcMode) && m->Element(c.NomTexte())->isEnabled())
            actives.insert(c.NomTexte());
    // Set equality catches both a command enabled too early and an expected one left disabled.
    EXPECT_EQ(actives, attendues);
    // The zoom sub-menu and the sheet button SB2 need a document, so they stay disabled.
    EXPECT_FALSE(m->dxBarSubItemZoom->menuAction()->isEnabled());
    // SB2 is one of the sheet buttons exercised in BoutonsEtListeDesFeuilles.
    EXPECT_FALSE(m->SB2->isEnabled());
    // The main menus open.
    EXPECT_TRUE(m->Menu(QStringLiteral("M00"))->menuAction()->isEnabled());
}

// Clicks the real toolbar buttons of the wire and bus modes and follows the checked state and the
// editor's mode.
TEST_F(CommandesTest, BoutonDeModeEntreEtSortDuMode)
{
    auto m = CreerAvecDocument();
    ASSERT_NE(Child, nullptr);
    // Both buttons come from the "Nouveau" toolbar, which holds the dxBB400 and dxBB405 items.
    QToolButton* fil = Bouton(*m, QStringLiteral("Nouveau"), QStringLiteral("dxBB400"));
    QToolButton* bus = Bouton(*m, QStringLiteral("Nouveau"), QStringLiteral("dxBB405"));
    ASSERT_NE(fil, nullptr);
    // A click on a mode button first stores its tag, then sets the mode.
    QTest::mouseClick(fil, Qt::LeftButton);
    // 400 is the row's tag, stored as a tool-routed row must store it.
    EXPECT_EQ(Child->MDIState.Tag, 400);
    EXPECT_EQ(Child->GetMode(), mFilNew);
    EXPECT_TRUE(fil->isChecked());
    // Another mode button releases the first.
    QTest::mouseClick(bus, Qt::LeftButton);
    EXPECT_EQ(Child->GetMode(), mBusNew);
    EXPECT_FALSE(fil->isChecked());
    // The wire can be taken again after another mode, back to mFilNew.
    QTest::mouseClick(fil, Qt::LeftButton);
    EXPECT_EQ(Child->GetMode(), mFilNew);
    // A second click releases it and ends the mode.
    QTest::mouseClick(fil, Qt::LeftButton);
    EXPECT_FALSE(fil->isChecked());
    EXPECT_EQ(Child->GetMode(), mNul);

    // The bus is left checked, then ReleverTousLesBouton must uncheck every action of GroupeModes.
    QTest::mouseClick(bus, Qt::LeftButton);
    // Releasing all buttons is the same call TableDesElements makes between rows.
    m->ReleverTousLesBouton();
    // Each action of the group is named in any failure.
    for (QAction* a : m->GroupeModes->actions())
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
}

// Drives the zoom list, the snap list and the unit button through their actions and clicks, and
// checks the values the editor ends with.
TEST_F(CommandesTest, ListeZoomEtBoutonUnite)
{
    auto m = CreerAvecDocument();
    ASSERT_NE(Child, nullptr);
    // The zoom list entry at index 8 sets a zoom of 8.0, checks that entry, and retitles the zoom
    // sub-menu "x 8".
    m->dxBarListItemZoom->actions()[8]->trigger();
    EXPECT_DOUBLE_EQ(Child->Zoom, 8.0);
    EXPECT_TRUE(m->dxBarListItemZoom->actions()[8]->isChecked());
    EXPECT_EQ(m->dxBarSubItemZoom->menuAction()->text(), QStringLiteral("x 8"));

    // The snap list entry at index 3 sets a snap of 50.
    m->dxBarListItemAccro->actions()[3]->trigger();
    EXPECT_EQ(Child->GetAccro(), 50);

    QToolButton* unite = Bouton(*m, QStringLiteral("Information"), QStringLiteral("dx250"));
    ASSERT_NE(unite, nullptr);
    // A new document starts in uMm; the ASSERT guards the order checked below.
    const TUnite depart = Child->Unite;
    ASSERT_EQ(depart, uMm);
    // Each click moves one step around the cycle uMm, uCm, uRe and back to uMm.
    const TUnite suite[] = {uCm, uRe, uMm};
    for (TUnite u : suite) {
        QTest::mouseClick(unite, Qt::LeftButton);
        EXPECT_EQ(Child->Unite, u);
    }
}

// Walks the sheets of a three-sheet document through the sheet buttons, the sheet list and the
// status panel.
TEST_F(CommandesTest, BoutonsEtListeDesFeuilles)
{
    auto m = CreerAvecDocument(3);
    ASSERT_NE(Child, nullptr);
    // The document opens on the first sheet, index 0.
    EXPECT_EQ(Child->Sch->Dive.FActif, 0);
    // From sheet 0, SB2 lands on index 2, shown in Pan2 as "3/3 - Feuille 3" (position/count -
    // name).
    QTest::mouseClick(m->SB2, Qt::LeftButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 2);
    EXPECT_EQ(m->Pan2->text(), QStringLiteral("3/3 - Feuille 3"));
    // From index 2, SB3 gives 0; from 0, SB4 gives 2; from 2, SB1 gives 0.
    QTest::mouseClick(m->SB3, Qt::LeftButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 0);
    QTest::mouseClick(m->SB4, Qt::LeftButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 2);
    QTest::mouseClick(m->SB1, Qt::LeftButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 0);
    // The sheet list, and the sheet panel: left next, right previous.
    m->dxBarListItemFolio->actions()[1]->trigger();
    EXPECT_EQ(Child->Sch->Dive.FActif, 1);
    EXPECT_TRUE(m->dxBarListItemFolio->actions()[1]->isChecked());
    // A left click on Pan2 moves one sheet forward: from 1 to 2.
    QTest::mouseClick(m->Pan2, Qt::LeftButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 2);
    // Two right clicks move back two sheets: 2, then 1, then 0.
    QTest::mouseClick(m->Pan2, Qt::RightButton);
    QTest::mouseClick(m->Pan2, Qt::RightButton);
    EXPECT_EQ(Child->Sch->Dive.FActif, 0);
    // The Feuille menu shows the sheets when it opens.
    QMenu* feuille = m->Menu(QStringLiteral("dxBarSubItem1"));
    // The signal is emitted directly, so the menu fills its entries without being shown on screen.
    emit feuille->aboutToShow();
    // Counts the menu entries that belong to the sheet list: one per sheet, so 3.
    int entrees = 0;
    for (QAction* a : feuille->actions())
        entrees += m->dxBarListItemFolio->actions().contains(a) ? 1 : 0;
    EXPECT_EQ(entrees, 3);
}

// Clicks the status-bar panels and reads back the calls recorded on the editor and the tag stored.
TEST_F(CommandesTest, PanneauxDeLaBarreEtat)
{
    auto m = CreerAvecDocument();
    ASSERT_NE(Child, nullptr);
    TEnregistreurCommandes enregistreur;
    // A left click on Pan3 stores tag 203 and shows the whole schematic, as dxBB203 does.
    QTest::mouseClick(m->Pan3, Qt::LeftButton);
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("Btn_VueEntier()")});
    EXPECT_EQ(Child->MDIState.Tag, 203);
    enregistreur.Vider();
    // A right click on Pan3 stores tag 206 and shows the whole sheet, as dxBB206 does.
    QTest::mouseClick(m->Pan3, Qt::RightButton);
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("Btn_VueFeu()")});
    EXPECT_EQ(Child->MDIState.Tag, 206);
    enregistreur.Vider();
    // With Shift held, the same left click does nothing.
    QTest::mouseClick(m->Pan3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(enregistreur.Appels.isEmpty());
    // Pan0 with the left button and Pan1 with the right each add one call. The recorder is not
    // cleared after the Shift click, so both calls are compared together.
    QTest::mouseClick(m->Pan0, Qt::LeftButton);
    QTest::mouseClick(m->Pan1, Qt::RightButton);
    EXPECT_EQ(enregistreur.Appels,
              (QStringList{QStringLiteral("AfficherCacherRegle()"), QStringLiteral("MontrerMenuRegle()")}));
}

// Opens the editor's action menu through a replaced menu executor and checks what it lists and
// what the chosen entry does.
TEST_F(CommandesTest, MenuActionDeLEditeur)
{
    auto m = CreerAvecDocument();
    ASSERT_NE(Child, nullptr);
    TEnregistreurCommandes enregistreur;
    QStringList entrees;
    // While the guard lives, the menu executor service runs this lambda. The lambda lists the
    // entries, writing "/" for separators, and picks "Modifier un objet".
    TGardeService<QAction*(QMenu&, const QPoint&)> executeur(ServiceExecuteurMenu(), [&](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            entrees << (a->isSeparator() ? QStringLiteral("/") : a->objectName());
        // The user picks "Modifier un objet".
        QAction* choisie = m->Element(QStringLiteral("dxBB603"));
        // The chosen action is triggered from inside the executor, as a real menu would do before
        // returning.
        choisie->trigger();
        return choisie;
    });
    // MDIEditeur() gives the editor whose action menu is opened; the position is passed straight
    // to the executor.
    MDIEditeur()->AfficherMenuAction(QPoint(100, 100));
    // The menu holds the four Action items, a separator, then the pan mode dxBB205, in that order.
    EXPECT_EQ(entrees.join(u' '), QStringLiteral("dxBB600 dxBB603 dxBB601 MCopierMEF / dxBB205"));
    // Choosing dxBB603 goes through the same route as its toolbar button: the BtnSB call, with tag
    // 603 stored.
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("BtnSB(603,true,9)")});
    EXPECT_EQ(Child->MDIState.Tag, 603);
}

// Ctrl+S with no document must do nothing; with a document, it must ask the editor to save.
TEST_F(CommandesTest, RaccourciSauverAvecEtSansDocument)
{
    auto m = CreerMDI();
    // Shortcuts reach only the active window, so the test waits for activation before sending
    // keys.
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.get()));
    TEnregistreurCommandes enregistreur;
    QTest::keyClick(m.get(), Qt::Key_S, Qt::ControlModifier);
    // With no editor window there is no call and no message box.
    EXPECT_TRUE(enregistreur.Appels.isEmpty());
    EXPECT_TRUE(Messages.Messages.empty());

    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocument(doc);
    ASSERT_NE(m->OuvrirSchemaAjuste(doc), nullptr);
    // After the document opens, the same key sends MenuFichierSauver(true), as the
    // ComFichierSauver row does.
    QTest::keyClick(m.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(enregistreur.Appels, QStringList{QStringLiteral("MenuFichierSauver(true)")});
}

// Each blank file gets the name "Schéma" plus a number counted across the session, starting at 0.
TEST_F(CommandesTest, NouveauFichierVierge)
{
    auto m = CreerMDI();
    // Two triggers make two windows, "Schéma 0" and "Schéma 1", both marked as new files.
    m->Element(QStringLiteral("ComFichierNouveauD"))->trigger();
    m->Element(QStringLiteral("ComFichierNouveauD"))->trigger();
    ASSERT_EQ(m->Childs().size(), 2);
    EXPECT_EQ(m->Childs()[0]->Sch->FileName, QStringLiteral("Schéma 0"));
    EXPECT_EQ(m->Childs()[1]->Sch->FileName, QStringLiteral("Schéma 1"));
    EXPECT_TRUE(m->Childs()[0]->GetNewFile());
    // The main title starts with the program's name, compared on its first eight characters.
    EXPECT_EQ(m->windowTitle().left(8), QStringLiteral("Dravolin"));
    // With a default template, the new schematic is made from it.
    OptionDossier.DV_RepMod = Sortie.path() + u'/';
    EcrireDocument(Chemin(QStringLiteral("normal.dm5")), 4);
    // The new-from-template command builds its schematic from that file: four sheets, named
    // "Schéma 2" as the numbering goes on.
    m->ComFichierNouveauVClick();
    ASSERT_EQ(m->Childs().size(), 3);
    EXPECT_EQ(m->Childs()[2]->Sch->ListFo.Count(), 4);
    EXPECT_EQ(m->Childs()[2]->Sch->FileName, QStringLiteral("Schéma 2"));
}

// Opens an unknown text file and then a backup copy twice through the real Open command, with the
// file dialog answered by a script.
TEST_F(CommandesTest, OuvrirInconnuEtCopieDeSauvegarde)
{
    auto m = CreerMDI();
    const QString texte = Chemin(QStringLiteral("notes.txt"));
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("rien\r\n");
    f.close();
    const QString bak = Chemin(QStringLiteral("plan.bak"));
    EcrireDocument(bak);
    // Each opening scripts one file dialog that picks the given file; NbDialogues proves exactly
    // one dialog was shown.
    const auto ouvrir = [&](const QString& fichier) {
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, fichier); });
        m->Element(QStringLiteral("ComFichierOuvrir"))->trigger();
        EXPECT_EQ(executeur.NbDialogues, 1);
    };
    // The dialog starts in the output folder, where both files were written.
    m->DernierDossierOuvert = Sortie.path() + u'/';
    // A plain text file opens no window and raises one warning, "Format de fichier inconnu".
    ouvrir(texte);
    EXPECT_TRUE(m->Childs().isEmpty());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Format de fichier inconnu"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);

    // The message log is emptied and the next question is answered Yes.
    Messages.Messages.clear();
    Messages.Reponses = {mrYes};
    // The first opening of the .bak asks nothing. The second asks whether to open an already
    // opened file; the Yes keeps it.
    ouvrir(bak);
    ouvrir(bak);
    // Opened twice as a template, the second time on the user's word: its
    // save writes the same file.
    ASSERT_EQ(Messages.Messages.size(), 1u);
    // Only the "already open" question is logged, so the first opening raised no message.
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Ce fichier est déjà ouvert")));
    // Both openings give a window, each typed as a template file.
    ASSERT_EQ(m->Childs().size(), 2);
    for (TChild* c : m->Childs())
        EXPECT_EQ(c->GetTypeDuFichier(), tfModele);
}

// Drives the window menu commands on two child windows and checks their geometry against the MDI
// area.
TEST_F(CommandesTest, MenuFenetre)
{
    auto m = CreerMDI();
    TChild* a = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    TChild* b = m->CreerChild(1, QStringLiteral("Schéma 1"), QString(), false);
    QMdiSubWindow* sa = qobject_cast<QMdiSubWindow*>(a->parentWidget());
    QMdiSubWindow* sb = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    ASSERT_TRUE(sa && sb);
    // The viewport rectangle is the area the tile commands share out.
    const QRect zone = m->ZoneMDI->viewport()->rect();

    // Vertical tiling splits the width in two. With a viewport 1000 wide, sa covers x 0 to 499 and
    // sb covers 500 to 999, both at full height.
    m->Element(QStringLiteral("M42"))->trigger();
    EXPECT_EQ(sa->geometry(), QRect(0, 0, zone.width() / 2, zone.height()));
    EXPECT_EQ(sb->geometry().left(), zone.width() / 2);
    EXPECT_EQ(sb->geometry().right(), zone.width() - 1);
    // Horizontal tiling does the same on the height: sa on top, sb from the middle down.
    m->Element(QStringLiteral("M43"))->trigger();
    EXPECT_EQ(sa->geometry(), QRect(0, 0, zone.width(), zone.height() / 2));
    EXPECT_EQ(sb->geometry().top(), zone.height() / 2);
    // Cascade puts sa above sb.
    m->Element(QStringLiteral("M41"))->trigger();
    EXPECT_LT(sa->geometry().top(), sb->geometry().top());

    // Minimised last to first, then lined up along the bottom.
    std::vector<QMdiSubWindow*> ordre;
    // Declared after ordre, so it is destroyed before it. Its connections end with it, before the
    // windows' own state changes at teardown could reach the freed vector.
    QObject contexte;  // goes before the windows do
    for (QMdiSubWindow* s : {sa, sb})
        QObject::connect(s, &QMdiSubWindow::windowStateChanged, &contexte,
                         [&ordre, s](Qt::WindowStates, Qt::WindowStates n) {
                             // Records each window once, at its first change into a minimised
                             // state, even if more state changes follow.
                             if ((n & Qt::WindowMinimized) && std::find(ordre.begin(), ordre.end(), s) == ordre.end())
                                 ordre.push_back(s);
                         });
    // Minimise-all runs from the last window to the first, so sb is minimised before sa.
    m->Element(QStringLiteral("M45"))->trigger();
    EXPECT_TRUE(sa->isMinimized());
    EXPECT_TRUE(sb->isMinimized());
    EXPECT_EQ(ordre, (std::vector<QMdiSubWindow*>{sb, sa}));
    // The minimised windows are scattered first, so the arrangement below is seen to move them.
    sa->move(300, 10);
    sb->move(10, 200);
    // Arranging icons lines them up along the bottom from the left edge, sa first, with sb
    // directly after it.
    m->Element(QStringLiteral("M44"))->trigger();
    EXPECT_EQ(sa->geometry().bottom(), zone.height() - 1);
    EXPECT_EQ(sa->geometry().left(), 0);
    EXPECT_EQ(sb->geometry().left(), sa->geometry().right() + 1);
    EXPECT_EQ(sb->geometry().bottom(), zone.height() - 1);

    // The window list checks the active window when the menu opens.
    m->ZoneMDI->setActiveSubWindow(sa);
    // Emitting aboutToShow fills the window list without showing the menu.
    emit m->Menu(QStringLiteral("M40"))->aboutToShow();
    const auto entrees = m->dxBarListItemFenetre->actions();
    // One entry per child window, placed in the menu M40; the active window sa is the checked one.
    ASSERT_EQ(entrees.size(), 2);
    EXPECT_TRUE(m->Menu(QStringLiteral("M40"))->actions().contains(entrees[0]));
    EXPECT_TRUE(entrees[0]->isChecked());
    // Triggering the second entry makes b the active child.
    entrees[1]->trigger();
    EXPECT_EQ(m->ChildActif(), b);
}

// Save-all and close-all each send one call per child window, in creation order a then b.
TEST_F(CommandesTest, ToutSauverEtToutFermer)
{
    auto m = CreerMDI();
    TChild* a = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    TChild* b = m->CreerChild(1, QStringLiteral("Schéma 1"), QString(), false);
    TEnregistreurCommandes enregistreur;
    // M05 records MenuFichierSauver(true) once on each window.
    m->Element(QStringLiteral("M05"))->trigger();
    EXPECT_EQ(enregistreur.Fenetres, (QList<TChild*>{a, b}));
    enregistreur.Vider();
    // M07 sends Fermer() to each window, with no question in between.
    m->Element(QStringLiteral("M07"))->trigger();
    EXPECT_EQ(enregistreur.Fenetres, (QList<TChild*>{a, b}));
    EXPECT_EQ(enregistreur.Appels, (QStringList{QStringLiteral("Fermer()"), QStringLiteral("Fermer()")}));
}

// Closing a modified window asks first. Cancel keeps the window; No closes it without saving.
TEST_F(CommandesTest, FermerDemandeLaFenetre)
{
    auto m = CreerMDI();
    TChild* a = m->CreerChild(1, QStringLiteral("Schéma 0"), QString(), false);
    // Marks the window modified, so closing it must ask.
    a->FichierSale();
    Messages.Reponses = {mrCancel};
    // Answered Cancel: one question, and the window is still there.
    m->Element(QStringLiteral("M06"))->trigger();
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(m->Childs().size(), 1);
    Messages.Reponses = {mrNo};
    // Answered No: the window closes.
    m->Element(QStringLiteral("M06"))->trigger();
    // The window is deleted later, so pending deferred deletes are flushed before the child list
    // is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m->Childs().isEmpty());
}

// Changes the bar layout through the customisation dialog, then checks that it is written when the
// window is destroyed, read by the next window, and removed by the reset.
TEST_F(CommandesTest, DispositionEcriteEnSortieEtRelue)
{
    {
        auto m = CreerMDI();
        // Hide "Bloc", take "Revenir à la vue précédente" off "Ecran" and put
        // the RTF command on "Fichier", through the dialog.
        TExecuteurScripte executeur([](QDialog& d) {
            // The dialog's lists and combo are found by object name; the script fails at once if
            // any is missing.
            auto* barres = d.findChild<QListWidget*>(QStringLiteral("ListeBarres"));
            auto* categorie = d.findChild<QComboBox*>(QStringLiteral("ComboCategorie"));
            auto* elements = d.findChild<QListWidget*>(QStringLiteral("ListeElements"));
            ASSERT_TRUE(barres && categorie && elements);
            // Each label must match exactly one item; its check box is then set.
            const auto cocher = [](QListWidget* l, const QString& texte, bool coche) {
                const auto trouves = l->findItems(texte, Qt::MatchExactly);
                ASSERT_EQ(trouves.size(), 1) << texte.toStdString();
                trouves[0]->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
            };
            // Unchecking "Bloc" hides that bar.
            cocher(barres, QStringLiteral("Bloc"), false);
            // The Ecran bar is selected by its position in NomsBarres(), which the dialog's list
            // follows.
            barres->setCurrentRow(int(NomsBarres().indexOf(QStringLiteral("Ecran"))));
            // With the "Palette Ecran" category shown, unchecking the item takes dxBB202 off the
            // selected bar.
            categorie->setCurrentText(QStringLiteral("Palette Ecran"));
            cocher(elements, QStringLiteral("Revenir à la vue précédente"), false);
            // Row 0 is then selected, and the RTF command from "Confort" is checked onto it.
            barres->setCurrentRow(0);
            categorie->setCurrentText(QStringLiteral("Confort"));
            cocher(elements, QStringLiteral("Ouvrir le fichier RTF associé"), true);
            // BitBtn1 accepts the dialog and applies the changes.
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        m->Element(QStringLiteral("M92"))->trigger();
        // Barre(3), Barre(2) and Barre(0) show the three changes: a hidden bar, a removed item and
        // an added one.
        EXPECT_FALSE(m->Barre(3)->isVisibleTo(m.get()));
        EXPECT_FALSE(m->Barre(2)->actions().contains(m->Element(QStringLiteral("dxBB202"))));
        EXPECT_TRUE(m->Barre(0)->actions().contains(m->Element(QStringLiteral("M950"))));
        // Nothing is written yet: the layout file appears only when the window is destroyed.
        EXPECT_FALSE(QFileInfo::exists(NomFichierIni(3)));
    }
    // The destruction at the end of the block wrote the file.
    ASSERT_TRUE(QFileInfo(NomFichierIni(3)).isFile());
    {
        // A new window reads that file back: the same three changes, with the Ecran bar and the
        // menu bar still visible.
        auto m = CreerMDI();
        EXPECT_FALSE(m->Barre(3)->isVisibleTo(m.get()));
        EXPECT_TRUE(m->Barre(2)->isVisibleTo(m.get()));
        EXPECT_FALSE(m->Barre(2)->actions().contains(m->Element(QStringLiteral("dxBB202"))));
        EXPECT_TRUE(m->Barre(0)->actions().contains(m->Element(QStringLiteral("M950"))));
        EXPECT_TRUE(m->menuBar()->isVisible());

        // The reset, answered No: the program goes on, the file is gone and
        // is not written again at exit.
        Messages.Reponses = {mrNo};
        m->Element(QStringLiteral("M91"))->trigger();
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Pour initialiser les palettes, \rIl faut relancer le "
                                                             "logiciel.\r\rVoulez vous quitter maintenant ?"));
        EXPECT_EQ(Messages.Messages[0].Kind, mtConfirmation);
        EXPECT_TRUE(m->isVisible());
        // The layout file is deleted at once, and SauverBarresEnSortie is cleared, so destroying
        // this window writes nothing.
        EXPECT_FALSE(QFileInfo::exists(NomFichierIni(3)));
        EXPECT_FALSE(SauverBarresEnSortie);
    }
    // The file is still absent after the second window is destroyed, which shows the cleared flag
    // held.
    EXPECT_FALSE(QFileInfo::exists(NomFichierIni(3)));
    // The flag is shared state that the No answer cleared; it is set back so the next window saves
    // again at exit.
    SauverBarresEnSortie = true;
    // The designed layout at the next start.
    auto m = CreerMDI();
    EXPECT_TRUE(m->Barre(3)->isVisibleTo(m.get()));
    EXPECT_TRUE(m->Barre(2)->actions().contains(m->Element(QStringLiteral("dxBB202"))));
    EXPECT_FALSE(m->Barre(0)->actions().contains(m->Element(QStringLiteral("M950"))));

    // Yes quits.
    Messages.Reponses = {mrYes};
    m->Element(QStringLiteral("M91"))->trigger();
    EXPECT_FALSE(m->isVisible());
}

// Hides every bar that exists among indices 0 to 10, then checks what the show-all command brings
// back.
TEST_F(CommandesTest, AfficherToutesLesPalettes)
{
    auto m = CreerMDI();
    // The null check skips indices with no bar.
    for (int i = 0; i <= 10; ++i)
        if (QToolBar* t = m->Barre(i))
            t->hide();
    // Show-all makes bars 0 to 8 visible again.
    m->Element(QStringLiteral("M90"))->trigger();
    for (int i = 0; i <= 8; ++i)
        EXPECT_TRUE(m->Barre(i)->isVisibleTo(m.get())) << i;
    // Bar 10 stays hidden after show-all, and index 9 has no bar at all.
    EXPECT_FALSE(m->Barre(10)->isVisibleTo(m.get()));
    EXPECT_EQ(m->Barre(9), nullptr);
}

// Each family-program item starts its own executable from the program folder with no arguments,
// and does not start it when a window of that program is already found.
TEST_F(CommandesTest, ProgrammesDeLaFamille)
{
    auto m = CreerMDI();
    const QString dossier = Dossiers.Programme();
    // Each fake program writes how many arguments it was given.
    const char* const fichiers[] = {"brazimonte", "sabrel", "glanix", "halvarn"};
    // Each script is written as a shell script made executable for its owner. When run, it writes
    // its argument count ($#) into a file named after itself ($0) with ".lance" added.
    for (const char* nom : fichiers) {
        QFile f(dossier + QString::fromLatin1(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho $# > \"$0.lance\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    const char* const items[] = {"M54_1", "M54_2", "M54_3", "M54_4"};
    // Items and scripts pair by index: M54_1 with the first file, and so on.
    for (std::size_t i = 0; i < 4; ++i) {
        m->Element(QString::fromLatin1(items[i]))->trigger();
        const QString marque = dossier + QString::fromLatin1(fichiers[i]) + QStringLiteral(".lance");
        // The script runs in its own process, so the test waits until the marker holds text.
        ASSERT_TRUE(Attendre([&] { return QFileInfo(marque).size() > 0; })) << fichiers[i];
        QFile f(marque);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // "0" means the program was given no arguments.
        EXPECT_EQ(f.readAll().trimmed(), "0");
    }
    // Only the program asked for was started, once.
    EXPECT_EQ(QDir(dossier).entryList({QStringLiteral("*.lance")}, QDir::Files).size(), 4);
    EXPECT_TRUE(Messages.Messages.empty());

    // A running one is not started again.
    QFile::remove(dossier + QStringLiteral("glanix.lance"));
    // While the guard lives, the program lookup reports a window for the third program's title and
    // none for the others.
    TGardeService<quintptr(const QString&)> chercheur(ServiceChercheurProgramme(), [](const QString& titre) {
        return titre == u"Glanix" ? quintptr(1) : quintptr(0);
    });
    QStringList demarres;
    // The start service is replaced too: it records each program path instead of running it.
    TGardeService<bool(const QString&, const QStringList&, const QString&)> demarreur(
        ServiceDemarrerProgramme(), [&](const QString& programme, const QStringList&, const QString&) {
            demarres << programme;
            return true;
        });
    // For the program reported as running, a message is shown and nothing is started.
    m->Element(QStringLiteral("M54_3"))->trigger();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Glanix: Ce programme est déjà en cours d'éxécution.\r"
                                                         "Utilisez la barre des tâches du bureau pour basculer."));
    EXPECT_TRUE(demarres.isEmpty());
    // For another item the start goes through the service with the full path in the program
    // folder.
    m->Element(QStringLiteral("M54_1"))->trigger();
    EXPECT_EQ(demarres, QStringList{dossier + QStringLiteral("brazimonte")});
}

// A 16-pixel BMP in the lang_FR folder replaces the small glyph of dxBB400 once the option is on.
TEST_F(CommandesTest, GlyphesPersonnelsALaPremiereApparition)
{
    const QString dossier = DossierRacineLogiciel() + QStringLiteral("lang_FR/");
    QDir().mkpath(dossier);
    QImage rouge(16, 16, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    // Per the existing note, white is the transparent colour; one pixel is white and the rest
    // stays red.
    rouge.setPixelColor(0, 15, Qt::white);  // the transparent colour
    ASSERT_TRUE(rouge.save(dossier + QStringLiteral("dv_dxBB400_16.bmp"), "BMP"));
    // The option as read at creation.
    auto m = std::make_unique<TMDI>();
    Options.IconeLang_FR = true;
    m->show();
    // The pixel at (5, 5) is red for dxBB400. dxBB402 has no file, so it keeps its drawing.
    EXPECT_EQ(GlyphePetitElement(m->Element(QStringLiteral("dxBB400"))).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_NE(GlyphePetitElement(m->Element(QStringLiteral("dxBB402"))).toImage().pixelColor(5, 5), QColor(Qt::red));
}

// Every glyph item must have a drawing file that is not empty, show it at 16 and 32 pixels, look
// different from every other item, and be named by the icon listing.
TEST_F(CommandesTest, ChaqueElementMontreSonDessin)
{
    auto m = CreerMDI();
    QStringList listees;
    // ListerElementsBarre fills one line per item; the button check below looks for its name
    // there.
    ListerElementsBarre(m->ElementsBarre(), listees);
    // Picture -> item, per size: different commands never look the same.
    std::map<std::pair<int, QByteArray>, QString> vus;
    const QStringList noms = ElementsAGlyphe();
    ASSERT_GT(noms.size(), 100);
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        QAction* a = m->Element(nom);
        ASSERT_NE(a, nullptr);
        const QString fichier = FichierGlyphe(nom);
        ASSERT_FALSE(fichier.isEmpty()) << "no drawing";
        // A standard action may show the desktop's theme instead (none here:
        // the tests run without a theme).
        const QString theme = NomGlypheTheme(nom);
        // The drawing must show unless the item has a desktop theme icon and that icon exists.
        const bool dessinMontre = theme.isEmpty() || !QIcon::hasThemeIcon(theme);
        for (const int taille : {16, 32}) {
            const QImage dessin = ImageDessin(fichier, taille);
            int encre = 0;
            // Ink is a pixel with alpha over 128. At least taille of them are needed: more than 16
            // at 16 pixels, more than 32 at 32.
            for (int y = 0; y < taille; ++y)
                for (int x = 0; x < taille; ++x)
                    encre += qAlpha(dessin.pixel(x, y)) > 128;
            EXPECT_GT(encre, taille) << "an empty drawing at " << taille;
            const QImage montre = Pixels(taille == 16 ? GlyphePetitElement(a) : GlypheGrandElement(a));
            // The shown glyph must already be at the size asked for, with no scaling left to the
            // caller.
            ASSERT_EQ(montre.size(), QSize(taille, taille));
            if (dessinMontre) {
                EXPECT_EQ(montre, dessin) << "the item does not show its drawing at " << taille;
            }
            // The raw bytes of the ARGB32 image serve as the uniqueness key.
            const QByteArray octets(reinterpret_cast<const char*>(montre.constBits()), montre.sizeInBytes());
            const auto [deja, nouveau] = vus.emplace(std::pair(taille, octets), nom);
            EXPECT_TRUE(nouveau) << "looks like " << deja->second.toStdString() << " at " << taille;
        }
        // "Lister les icônes" still names every button.
        if (GenreElementBarre(a) == geBouton) {
            EXPECT_TRUE(std::any_of(listees.begin(), listees.end(), [&](const QString& l) {
                return l.contains(QStringLiteral("Nom: ") + nom + QStringLiteral(" / "));
            }));
        }
    }
    // The toolbars show the small glyphs, as drawn.
    for (QToolBar* t : m->BarresOutils())
        EXPECT_EQ(t->iconSize(), QSize(16, 16)) << t->objectName().toStdString();
}

// Only a 32-pixel file exists for dxBB402: the large glyph and the icon at 32 become blue, while
// the small glyph stays the rendered drawing.
TEST_F(CommandesTest, GlyphePersonnelRemplaceLeDessin)
{
    const QString dossier = DossierRacineLogiciel() + QStringLiteral("lang_FR/");
    QDir().mkpath(dossier);
    QImage bleu(32, 32, QImage::Format_RGB32);
    bleu.fill(Qt::blue);
    // As above, white is the transparent colour, so one white pixel sits in a blue image.
    bleu.setPixelColor(0, 31, Qt::white);  // the transparent colour
    ASSERT_TRUE(bleu.save(dossier + QStringLiteral("dv_dxBB402_32.bmp"), "BMP"));
    auto m = std::make_unique<TMDI>();
    Options.IconeLang_FR = true;
    m->show();
    QAction* jonction = m->Element(QStringLiteral("dxBB402"));
    // Only the large glyph had a file: the small one stays the drawing.
    EXPECT_EQ(Pixels(GlypheGrandElement(jonction)).pixelColor(5, 5), QColor(Qt::blue));
    // The small glyph equals the SVG drawing rendered at 16 pixels, pixel for pixel.
    EXPECT_EQ(Pixels(GlyphePetitElement(jonction)), ImageDessin(FichierGlyphe(QStringLiteral("dxBB402")), 16));
    // The icon itself gives the custom picture when asked for 32 pixels.
    EXPECT_EQ(Pixels(jonction->icon().pixmap(QSize(32, 32))).pixelColor(5, 5), QColor(Qt::blue));
}

// Pictures of the glyphs for a person to look at: two documents under the
// toolbars in small and in large glyphs, two menus, and every glyph on one
// sheet; named after the desktop's icon theme ("sans-theme" without one).
TEST_F(CommandesTest, CaptureGlyphes)
{
    // Skipped unless the capture variable names a folder.
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    // An empty theme name or "hicolor" is filed as "sans-theme"; any other theme name goes into
    // the picture names.
    const QString theme = QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor"
                              ? QStringLiteral("sans-theme")
                              : QIcon::themeName();
    const QString prefixe = dossier + QStringLiteral("/glyphes_") + theme + u'_';
    auto m = CreerAvecDocument(3);
    const QString second = Chemin(QStringLiteral("second.dv5"));
    EcrireDocument(second, 2);
    // A second document of two sheets opens next to the first, and the two are tiled vertically in
    // a 1600 by 1000 window.
    ASSERT_NE(m->OuvrirSchemaAjuste(second), nullptr);
    m->setGeometry(0, 0, 1600, 1000);
    m->MosaiqueVerticale();
    QApplication::processEvents();
    // Each picture waits 100 ms so the drawing settles, then grabs 1600 by 1000 pixels of the
    // screen from its top left.
    const auto ecran = [&](const QString& nom) {
        QTest::qWait(100);
        ASSERT_TRUE(m->screen()->grabWindow(0, 0, 0, 1600, 1000).save(prefixe + nom + QStringLiteral(".png")));
    };
    ecran(QStringLiteral("petits"));
    // Bigger toolbar icons for the "grands" picture, then back to 16 pixels for the menus.
    for (QToolBar* t : m->BarresOutils())
        t->setIconSize(QSize(32, 32));
    QApplication::processEvents();
    ecran(QStringLiteral("grands"));
    for (QToolBar* t : m->BarresOutils())
        t->setIconSize(QSize(16, 16));
    // Each menu is popped up under its menu-bar entry and captured once exposed.
    for (const QString& nom : {QStringLiteral("M00"), QStringLiteral("M300"), QStringLiteral("M400")}) {
        QMenu* menu = m->Menu(nom);
        const QRect r = m->menuBar()->actionGeometry(menu->menuAction());
        menu->popup(m->menuBar()->mapToGlobal(r.bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ecran(QStringLiteral("menu_") + nom);
        menu->hide();
    }

    const QStringList noms = ElementsAGlyphe();
    // One cell per item, 260 by 40 pixels, six per row. Rows are rounded up: 130 names give 22
    // rows, a 1560 by 880 sheet.
    constexpr int colonnes = 6, largeur = 260, hauteur = 40;
    QImage planche(colonnes * largeur, int((noms.size() + colonnes - 1) / colonnes) * hauteur, QImage::Format_RGB32);
    planche.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&planche);
    for (qsizetype i = 0; i < noms.size(); ++i) {
        // Item i sits at column i % 6 and row i / 6; index 7 lands at (260, 40).
        const int x = int(i % colonnes) * largeur, y = int(i / colonnes) * hauteur;
        const QAction* a = m->Element(noms[i]);
        // Small glyph at 4 pixels from the left, large glyph at 24, and the name with its caption,
        // accelerator marks removed, from 60 to the cell's right edge.
        p.drawPixmap(x + 4, y + 4, GlyphePetitElement(a));
        p.drawPixmap(x + 24, y + 4, GlypheGrandElement(a));
        p.drawText(QRect(x + 60, y, largeur - 64, hauteur), Qt::AlignVCenter | Qt::TextWordWrap,
                   noms[i] + QStringLiteral(": ") + a->text().remove(u'&'));
    }
    // The painter is ended before saving, so all drawing is in the image.
    p.end();
    ASSERT_TRUE(planche.save(prefixe + QStringLiteral("planche.png")));
}

// Grabs the screen with the wire mode on and the File menu open, then the customisation dialog on
// the Nouveau toolbar.
TEST_F(CommandesTest, Capture)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto m = CreerAvecDocument(3);
    m->setGeometry(0, 0, 1600, 1000);
    QApplication::processEvents();
    // The wire button is clicked so the picture shows a checked mode.
    QTest::mouseClick(Bouton(*m, QStringLiteral("Nouveau"), QStringLiteral("dxBB400")), Qt::LeftButton);
    QMenu* fichier = m->Menu(QStringLiteral("M00"));
    const QRect r = m->menuBar()->actionGeometry(fichier->menuAction());
    fichier->popup(m->menuBar()->mapToGlobal(r.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fichier));
    // Waits 200 ms after exposure so the open menu is drawn before the screen is grabbed.
    QTest::qWait(200);
    const QPixmap ecran = m->screen()->grabWindow(0, 0, 0, 1600, 1000);
    ASSERT_TRUE(ecran.save(dossier + QStringLiteral("/commandes_menu_fichier.png")));
    fichier->hide();

    // The customisation dialog on the "Nouveau" toolbar and its category.
    TExecuteurScripte executeur([&](QDialog& d) {
        // Row 5 of the bar list and the "Palette Nouveau" category are selected, events are
        // processed so the lists refresh, and the dialog grabs itself.
        d.findChild<QListWidget*>(QStringLiteral("ListeBarres"))->setCurrentRow(5);
        d.findChild<QComboBox*>(QStringLiteral("ComboCategorie"))->setCurrentText(QStringLiteral("Palette Nouveau"));
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(dossier + QStringLiteral("/commandes_personnaliser.png")));
    });
    // Opens the dialog that the script above drives.
    m->Personnaliser();
}

}  // namespace
