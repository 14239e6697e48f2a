#pragma once

#include "foundation/service.h"
#include "model/page.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QPagedPaintDevice;
class QPrintDialog;
class QWidget;

// The program's one view of the current printer.
//
// The printer itself is an IImprimante: the real one (InstallerImprimante)
// over the system's printer list and one program-wide high-resolution
// QPrinter, so that a setup made once holds for every later print; tests
// install a fake whose jobs write PDF files. The core's printer provider
// (ServiceFournisseurImprimante, model/page.h), from which new sheets take
// their margins, asks the same printer, so both layers always see one
// printer. The helpers below are what the dialogs call: sizes and margins
// in 1/100 mm (model/page.h), name, port, capabilities and description.

/// The current printer.
class IImprimante
{
public:
    virtual ~IImprimante() = default;

    /// The installed printers; empty when there is none.
    virtual QStringList Imprimantes() const = 0;
    /// The name of the current printer.
    virtual QString Nom() const = 0;
    /// Its offsets, resolution, paper and orientation in device pixels (the
    /// printable area's corner within the paper rectangle); false when it
    /// cannot be queried.
    virtual bool Decalages(TDecalagesImprimante& ADecalages) const = 0;
    /// The device URI of its queue; empty when unknown.
    virtual QString UriPeripherique() const = 0;
    /// The settings its driver accepts, as flags (ChampCouleur,
    /// ChampRectoVerso); false when it gives none.
    virtual bool ChampsReglages(int& AChamps) const = 0;
    /// The number of copies it is set to.
    virtual int Copies() const = 0;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation AOrientation) = 0;
    /// The printable area in device pixels.
    virtual QSize TaillePage() const = 0;
    /// A print job under a title, one copy: the device a painter begins
    /// (which starts the job) and ends (which sends it). Null when no job
    /// can be made.
    virtual QPagedPaintDevice* DebuterTravail(const QString& ATitre) = 0;
    /// The standard printer setup dialog on this printer; true on OK.
    virtual bool Configurer(QWidget* AOwner) = 0;
};

/// The flags of IImprimante::ChampsReglages.
inline constexpr int ChampCouleur = 0x0800;
inline constexpr int ChampRectoVerso = 0x1000;

/// The printer in use; null (no printer) until one is installed.
TService<IImprimante*()>& ServiceImprimante();
IImprimante* Imprimante();

/// Installs the real printer, as the dialogs' and the core's.
void InstallerImprimante();

/// Makes a printer the dialogs' and the core's for as long as it lives
/// (tests), then puts the previous ones back.
class TGardeImprimante
{
public:
    explicit TGardeImprimante(IImprimante& AImprimante);
    TGardeImprimante(const TGardeImprimante&) = delete;
    TGardeImprimante& operator=(const TGardeImprimante&) = delete;

private:
    TGardeService<IImprimante*()> FImprimante;
    TGardeService<bool(TDecalagesImprimante&)> FFournisseur;
};

/// What the core's provider answers for a printer (null: none).
bool DecalagesImprimante(IImprimante* AImprimante, TDecalagesImprimante& ADecalages);

/// The name of the current printer; empty without one.
QString NomImprimanteActive();
/// The device URI of the printer's queue with any user name or password cut
/// out, or "Port non valide" when it has none.
QString PortImprimanteActive();
/// Name + " [" + port + "]".
QString NomEtPortImprimante();
/// An URI without the user name and password of its authority.
QString UriSansIdentifiants(const QString& AUri);
/// The device URI of a print queue from the printing system; empty when it
/// has none or the system does not answer.
QString UriPeripheriqueCups(const QString& ANomFile);

/// Qt's print dialog, for a printer with no output file yet, proposes its
/// print to a PDF file in the working folder (when that lies in the home):
/// DossierDocumentsUtilisateur stands in for it, the proposed name kept.
/// Called on the built dialog, before it runs.
void ProposerFichierHorsDossierCourant(QPrintDialog& ADialogue);

/// ImprimanteConnectee, and the label reads "( Aucune imprimante connectée )"
/// or "( " + NomEtPortImprimante + " )".
bool AfficherImprimanteActive(QLabel* ALabel);
/// The setup dialog when a printer is connected; otherwise the warning
/// "Aucune imprimante connectée". True when the setup was confirmed.
bool ConfigurerImprimante(QWidget* AOwner);
/// True when ABit is not negative and every bit of it is among the printer's
/// settings; false without a printer or settings.
bool ImprimanteSupporte(int ABit);
bool ImprimanteCouleur();
bool TesterImprimanteCouleur();
bool ImprimanteRectoVerso();
/// The printer described in lines separated by carriage returns (two after
/// the first); "Aucune imprimante" without one. APaysage orders the paper
/// size.
void DescriptionImprimante(QString& ATexte, bool APaysage);
/// The description in an information box with an OK button, as the print
/// and page setup dialogs show it: the box writes the doubled "&" of the
/// description as one.
void AfficherDescriptionImprimante(bool APaysage);
