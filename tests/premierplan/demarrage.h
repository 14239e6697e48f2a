#pragma once

// What a start with the "-ostrune" switch showed, seen by a user who reads
// each box for a while and answers it (No where it may, else its only
// button): the texts of the boxes in the order they came, and how many were
// on screen at once at most. main() records it while the program starts, on
// the program's own event loop (the first box's loop, as the start runs
// before the main loop), then runs the tests of the start. And what a start
// with both tool windows shown saw of the question about the documents'
// association, before the tests of the start's keys.

#include "gestionnairefenetres.h"

#include <QStringList>
#include <memory>

struct TDemarrageVu
{
    /// The document of the command line was written before the start.
    bool DocumentEcrit = false;
    QStringList Boites;
    int EnMemeTempsAuPlus = 0;
};

inline TDemarrageVu& DemarrageVu()
{
    static TDemarrageVu d;
    return d;
}

/// The option given to the test executable for a start with "-ostrune".
inline constexpr const char* OptionDemarrageOstrune = "--demarrage-ostrune";

/// The option given to the test executable for a run that ends as a user
/// ends it: the journal shown, the main window closed through its frame.
inline constexpr const char* OptionFermeture = "--fermeture";

/// What that run saw: the journal was on screen when the main window was
/// asked to close, and the program ended by itself afterwards.
struct TFermetureVue
{
    bool JournalMontre = false;
    bool FermetureDemandee = false;
    bool FinieSeule = false;
};

inline TFermetureVue& FermetureVue()
{
    static TFermetureVue f;
    return f;
}

/// The option given to the test executable for a start with both tool windows
/// shown by the options, followed by how the user answers the question about
/// the documents' association: "non" (a click on « Non »), "echap" (Escape),
/// "oui" (Return: « Oui », the association then written), or "sans" (the
/// question is off: a start without a box).
inline constexpr const char* OptionClavierDepart = "--clavier-depart=";

/// How the user answers the start's question in that run.
enum class TReponseDepart { Non, Echap, Oui, SansQuestion };

/// What that start showed: the question came (when it was on) and was
/// answered; the document of the command line, of two sheets, was read.
/// From the answer on, the tool windows the keyboard's focus went to. Without
/// the question, the window manager gave the symbol window the keys as it
/// mapped it, then was held back a moment (main_premierplan.cpp).
struct TClavierDepartVu
{
    TReponseDepart Reponse = TReponseDepart::SansQuestion;
    bool DocumentEcrit = false;
    bool QuestionRepondue = false;
    std::unique_ptr<TVeilleFocus> FocusOutils;
    bool FocusDonneAuMappage = false;
};

inline TClavierDepartVu& ClavierDepartVu()
{
    static TClavierDepartVu c;
    return c;
}
