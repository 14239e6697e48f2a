#pragma once

// A start of the program on the settings a previous run left: the places of
// the sheet and symbol tool windows and of the journal, left maximised, in
// the dialog-state file; the sheet tool window shown by option, the symbol
// one not. The tests of the places run on it (test_places.cpp); then the
// user quits, with Ctrl+Q or with the main window's frame. Once the program
// has ended, main() reads what it saved: the places the tests left the
// windows at, and the tool windows shown.
//
// Two more starts: one with both tool windows shown by option, one with
// both hidden, each at a place the user gave it with its frame, at its
// designed size. The second opens a document on its command line whose
// sheet's name is longer than the sheet window is wide.

#include "gestionnairefenetres.h"
#include "programme.h"

#include "foundation/inifile.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"

#include <QCoreApplication>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

/// The options given to the test executable for that run, ended with Ctrl+Q
/// or with the main window's frame; and for the starts with both tool windows
/// shown, or both hidden.
inline constexpr const char* OptionPlaces = "--places";
inline constexpr const char* OptionPlacesCadre = "--places-cadre";
inline constexpr const char* OptionPlacesMontrees = "--places-montrees";
inline constexpr const char* OptionPlacesCachees = "--places-cachees";

/// Which tool windows the options show at the start.
enum class TOutilsDepart {
    /// The sheet tool window, not the symbol one.
    Feuilles,
    Deux,
    Aucun
};

/// Where the previous run left the windows: the frame's corner and the
/// window's own size.
inline const QRect PlaceDepartToolFol(60, 120, 256, 339);
inline const QRect PlaceDepartToolSym(1200, 500, 172, 248);
inline const QRect PlaceDepartJournal(300, 150, 800, 500);
/// The same for the starts with both tool windows shown or hidden.
inline const QRect PlaceDepartToolFolDeplacee(300, 150, 256, 339);
inline const QRect PlaceDepartToolSymDeplacee(1100, 450, 172, 248);
/// The name of the sheet of the document the start with both tool windows
/// hidden opens.
inline const QString NomFeuilleLongue = QStringLiteral("Alimentation principale et protections de la carte");

/// A place the program must save: a section of the dialog-state file, its
/// keys for the corner and the size, and the state key's value (-1: none).
struct TPlaceLaissee
{
    QString Section;
    QString Gauche, Haut, Largeur, Hauteur;
    QRect Place;
    int Etat = -1;
};

struct TPlacesEssai
{
    QString FichierEtat;
    QString FichierOptions;
    std::vector<TPlaceLaissee> Laissees;
    /// Both tool windows were on screen when the user quit.
    bool OutilsMontres = false;
};

inline TPlacesEssai& PlacesEssai()
{
    static TPlacesEssai p;
    return p;
}

/// Where the user leaves a window, to be found saved after the quit: the
/// last place a test leaves it at.
inline void LaisserPlace(const TPlaceLaissee& ALaissee)
{
    std::vector<TPlaceLaissee>& l = PlacesEssai().Laissees;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const TPlaceLaissee& p) { return p.Section == ALaissee.Section; }),
            l.end());
    l.push_back(ALaissee);
}

/// Writes the settings of the previous run in the configuration folder
/// `dossier` of the program `programme`.
inline bool PreparerPlaces(const QString& dossier, const QString& programme, TOutilsDepart outils)
{
    TPlacesEssai& p = PlacesEssai();
    p.FichierEtat = dossier + programme + QStringLiteral("_dlg.ini");
    p.FichierOptions = dossier + programme + QStringLiteral("_option.ini");
    QFile options(p.FichierOptions);
    const char* texte = outils == TOutilsDepart::Feuilles ? "[Preference]\r\ntoolF=1\r\ntoolC=0\r\n"
                        : outils == TOutilsDepart::Deux   ? "[Preference]\r\ntoolF=1\r\ntoolC=1\r\n"
                                                          : "[Preference]\r\ntoolF=0\r\ntoolC=0\r\n";
    if (!options.open(QIODevice::Append) || options.write(texte) < 0)
        return false;
    options.close();
    const bool deplacees = outils != TOutilsDepart::Feuilles;
    TIniFile etat(p.FichierEtat, TEcritureIni::Differee);
    for (const auto& [section, place] :
         {std::pair{QStringLiteral("ToolFol"), deplacees ? PlaceDepartToolFolDeplacee : PlaceDepartToolFol},
          std::pair{QStringLiteral("ToolS"), deplacees ? PlaceDepartToolSymDeplacee : PlaceDepartToolSym}}) {
        etat.WriteInteger(section, QStringLiteral("Left"), place.x());
        etat.WriteInteger(section, QStringLiteral("Top"), place.y());
        etat.WriteInteger(section, QStringLiteral("Width"), place.width());
        etat.WriteInteger(section, QStringLiteral("Height"), place.height());
    }
    const QString journal = QStringLiteral("HTMLJournal");
    etat.WriteInteger(journal, QStringLiteral("left"), PlaceDepartJournal.x());
    etat.WriteInteger(journal, QStringLiteral("top"), PlaceDepartJournal.y());
    etat.WriteInteger(journal, QStringLiteral("width"), PlaceDepartJournal.width());
    etat.WriteInteger(journal, QStringLiteral("height"), PlaceDepartJournal.height());
    etat.WriteInteger(journal, QStringLiteral("state"), 2);
    etat.UpdateFile();
    return QFile::exists(p.FichierEtat);
}

/// Once the tests have run: the documents closed, the user quits with Ctrl+Q
/// (the key on the main window), or with the main window's frame as the
/// window manager's close button asks. The program must then end by itself
/// (30 s at most).
inline void QuitterPlaces(bool parLeCadre)
{
    e2e::InstallerExterieur();
    e2e::FermerTout();
    TMDI& m = e2e::Fenetre();
    PlacesEssai().OutilsMontres = m.ToolFol->isVisible() && m.ToolSym->isVisible();
    if (parLeCadre && GestionnaireFenetres()) {
        const QWindow* natif = m.windowHandle();
        GestionnaireFenetres()->Fermer(natif && natif->handle() ? quint32(natif->winId()) : 0);
    } else {
        e2e::Touche(Qt::Key_Q, Qt::ControlModifier);
    }
    QTimer::singleShot(30000, [] {
        std::fprintf(stderr, "The program still ran 30 s after the user quit\n");
        QCoreApplication::exit(5);
    });
}

/// What the program saved once it ended: the places the tests left the
/// windows at, and the tool windows shown when they were.
inline bool PlacesSauvees()
{
    const TPlacesEssai& p = PlacesEssai();
    bool juste = true;
    const TIniFile etat(p.FichierEtat);
    for (const TPlaceLaissee& l : p.Laissees) {
        const QRect sauvee(etat.ReadInteger(l.Section, l.Gauche, -1), etat.ReadInteger(l.Section, l.Haut, -1),
                           etat.ReadInteger(l.Section, l.Largeur, -1), etat.ReadInteger(l.Section, l.Hauteur, -1));
        const int etatSauve = l.Etat < 0 ? -1 : etat.ReadInteger(l.Section, QStringLiteral("state"), -1);
        if (sauvee == l.Place && etatSauve == l.Etat)
            continue;
        juste = false;
        std::fprintf(stderr, "[%s] saved at (%d, %d) %dx%d, state %d; the user left it at (%d, %d) %dx%d, state %d\n",
                     qPrintable(l.Section), sauvee.x(), sauvee.y(), sauvee.width(), sauvee.height(), etatSauve,
                     l.Place.x(), l.Place.y(), l.Place.width(), l.Place.height(), l.Etat);
    }
    if (p.OutilsMontres) {
        const TIniFile options(p.FichierOptions);
        const bool feuilles = options.ReadBool(QStringLiteral("Preference"), QStringLiteral("toolF"), false);
        const bool symboles = options.ReadBool(QStringLiteral("Preference"), QStringLiteral("toolC"), false);
        if (!feuilles || !symboles) {
            juste = false;
            std::fprintf(stderr, "The tool windows were shown when the user quit; the options say toolF=%d, toolC=%d\n",
                         int(feuilles), int(symboles));
        }
    }
    return juste;
}
