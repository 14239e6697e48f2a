#pragma once

#include "foundation/service.h"

#include <QString>

// What the foundation's windows use of the schematic editor besides the
// journal's locate links (servicesediteur.h): the editor's shared symbol
// dialog, through which a quick-symbol button of the options dialog gets its
// symbol, and the notice about the undo depth. The editor implements and
// installs them; until then the options dialog cannot pick a symbol for a
// button (its texts may still be typed) and the notice is the plain
// information box below. The text-zone line form that Save As sets lives with
// the text zones (FormeLigneZoneTexte, ChoisirFormeLigneZoneTexte in
// model/zonetexte.h).

/// The editor's shared symbol dialog (one program-wide instance) as the
/// options dialog drives it: set the options and the button, show it
/// modally, and after OK read the chosen symbol's library sub-folder and file
/// name and the abbreviation for the button.
class IDlg100
{
public:
    /// What the dialog is opened for.
    struct TOptionDlg100
    {
        bool PlacerSymbole = false;  ///< the chosen symbol is then placed
        bool UseD2D3 = false;        ///< the symbol size may be chosen
    };

    /// Set before showing; the options dialog sets both false (choose a
    /// symbol only, no size).
    virtual void SetOption(const TOptionDlg100& option) = 0;
    /// The quick-symbol button being defined, 1 to 11.
    virtual void SetIndiceBouton(int indice) = 0;
    /// With 1 the caption becomes CaptionDlg100 of the button index.
    virtual void SetCaption(int index) = 0;
    /// Shows the dialog modally; 1 (OK) when a symbol was chosen.
    virtual int ShowModal() = 0;

    // Read after OK.
    /// The chosen symbol's library sub-folder.
    virtual QString DossierSymbole() const = 0;
    /// The chosen symbol's file name.
    virtual QString FichierSymbole() const = 0;
    /// The abbreviation typed or proposed for the button.
    virtual QString Abreviation() const = 0;

protected:
    ~IDlg100() = default;
};

/// The installed symbol dialog, null when none.
IDlg100* Dlg100();
/// Answers the symbol dialog; the editor installs it, the default answers null.
TService<IDlg100*()>& ServiceDlg100();
/// "Sélectionner un symbole - Bouton n°" followed by the button index: the
/// caption SetCaption(1) gives.
QString CaptionDlg100(int AIndiceBouton);

/// Tells the user that the number of undo levels changed and takes effect at
/// the next opening of a file (by default an information box). The options
/// dialog calls it after OK when the undo depth differs from the one shown.
void MessageNbNiveauAnnulation();
TService<void()>& ServiceMessageNbNiveauAnnulation();
