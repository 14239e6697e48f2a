#pragma once

#include <QString>
#include <functional>

// What the foundation's windows use of the schematic editor's services: the
// shared symbol dialog, through which a quick-symbol button gets its symbol,
// and the notice about the undo depth. The editor's symbol dialog implements
// IDlg100 and installs itself; until then a button cannot be given a symbol by
// that dialog (its texts may still be typed).

/// The editor's shared symbol dialog as the options dialog drives it.
class IDlg100
{
public:
    /// What the dialog is opened for.
    struct TOptionDlg100
    {
        bool PlacerSymbole = false;  ///< the chosen symbol is then placed
        bool UseD2D3 = false;        ///< the symbol size may be chosen
    };

    /// Set before showing.
    virtual void SetOption(const TOptionDlg100& option) = 0;
    /// The quick-symbol button being defined, 1 to 11.
    virtual void SetIndiceBouton(int indice) = 0;
    /// With 1: "Sélectionner un symbole - Bouton n°" followed by the button index.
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
/// Installs the symbol dialog; returns the previous one.
IDlg100* DefinirDlg100(IDlg100* dlg);

/// Tells the user that the number of undo levels changed and takes effect at
/// the next opening of a file (information box, unless replaced).
void MessageNbNiveauAnnulation();
/// Replaces what MessageNbNiveauAnnulation does; an empty function restores the
/// information box. Returns the previous replacement.
std::function<void()> DefinirMessageNbNiveauAnnulation(std::function<void()> message);
