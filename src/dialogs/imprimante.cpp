/*
 * Implements the program's printer view. A system printer class sits over Qt's printer list and
 * one high-resolution QPrinter made on first use, behind a service that answers null until
 * InstallerImprimante runs. The core's printer provider is installed at the same time and goes
 * through Imprimante(), so the dialogs and the sheets' margins ask the same object;
 * TGardeImprimante swaps both services together. The free helpers read the current printer through
 * Imprimante() on each call. They turn its answers into a name, a port with its credentials cut
 * out, capability tests and a description in lines separated by carriage returns.
 */
#include "dialogs/imprimante.h"

#include "foundation/dossiers.h"
#include "foundation/messages.h"
#include "foundation/reel.h"
#include "foundation/textes.h"
#include "foundation/ui/executeurmodal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <memory>

namespace {

/// The real printer: the system's printer list and one high-resolution
/// QPrinter for the whole program, on the default printer at first.
class TImprimanteSysteme final : public IImprimante
{
public:
    QStringList Imprimantes() const override
    {
        // The list is asked of the printing system at most once a second:
        // the helpers ask for it on every paint of a preview.
        if (!FLue.isValid() || FLue.elapsed() > 1000) {
            // FListe and FLue are mutable so that this const method can keep the cache. FLue is
            // invalid before the first call, so the first call always asks the printing system.
            FListe = QPrinterInfo::availablePrinterNames();
            FLue.restart();
        }
        return FListe;
    }

    // Printer() creates the QPrinter on first use, so the first name read is that of the system's
    // default printer.
    QString Nom() const override { return Printer().printerName(); }

    bool Decalages(TDecalagesImprimante& d) const override
    {
        QPrinter& p = Printer();
        if (!p.isValid())
            return false;
        // Both rectangles are in device pixels, so the page corner's distance from the paper
        // corner is the unprintable margin. For example, a page left edge of 50 on a paper left
        // edge of 0 gives DecalageX 50.
        const QRectF papier = p.paperRect(QPrinter::DevicePixel);
        const QRectF page = p.pageRect(QPrinter::DevicePixel);
        d.DecalageX = qRound(page.left() - papier.left());
        d.DecalageY = qRound(page.top() - papier.top());
        d.ResolutionX = p.resolution();
        d.LargeurPhysique = qRound(papier.width());
        d.HauteurPhysique = qRound(papier.height());
        // Read from the same page layout that SetOrientation changes, so the offsets and the
        // orientation always describe one setup.
        d.Orientation = Orientation();
        return true;
    }

    QString UriPeripherique() const override { return UriPeripheriqueCups(Nom()); }

    bool ChampsReglages(int& AChamps) const override
    {
        // The info is looked up by the printer's name; a null info means Qt knows no such printer,
        // and AChamps is then left untouched.
        const QPrinterInfo info(Printer());
        if (info.isNull())
            return false;
        AChamps = 0;
        if (info.supportedColorModes().contains(QPrinter::Color))
            AChamps |= ChampCouleur;
        // Any duplex mode other than none, whether long side or short side, sets the one
        // recto-verso flag.
        for (const QPrinter::DuplexMode m : info.supportedDuplexModes())
            if (m != QPrinter::DuplexNone)
                AChamps |= ChampRectoVerso;
        return true;
    }

    int Copies() const override { return Printer().copyCount(); }

    TPrinterOrientation Orientation() const override
    {
        // Every orientation other than landscape is reported as portrait.
        return Printer().pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    }

    void SetOrientation(TPrinterOrientation AOrientation) override
    {
        Printer().setPageOrientation(AOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    // The printable area, with its size rounded to whole pixels.
    QSize TaillePage() const override { return Printer().pageRect(QPrinter::DevicePixel).size().toSize(); }

    QPagedPaintDevice* DebuterTravail(const QString& ATitre) override
    {
        QPrinter& p = Printer();
        // The document name is the title the job carries in the print queue.
        p.setDocName(ATitre);
        // Copies are separate jobs of their own.
        p.setCopyCount(1);
        return &p;
    }

    bool Configurer(QWidget* AOwner) override
    {
        QPrintDialog dlg(&Printer(), AOwner);
        ProposerFichierHorsDossierCourant(dlg);
        return ExecuterModal(dlg) == QDialog::Accepted;
    }

private:
    // Nothing touches the printing system until some member needs the printer. The pointer is
    // mutable so that const members can create it.
    QPrinter& Printer() const
    {
        if (!FPrinter)
            FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *FPrinter;
    }

    mutable std::unique_ptr<QPrinter> FPrinter;
    mutable QStringList FListe;
    mutable QElapsedTimer FLue;
};

// Values are in 1/100 mm: 2105 becomes 21.05, written with two decimals by ReelEnTexte, followed
// by "mm".
QString Millimetres(int AValeur)
{
    return ReelEnTexte(2, AValeur / 100.0) + QStringLiteral("mm");
}

}  // namespace

TService<IImprimante*()>& ServiceImprimante()
{
    // The default factory returns null, so Imprimante() means "no printer" until
    // InstallerImprimante or a guard replaces it.
    static TService<IImprimante*()> service([]() -> IImprimante* { return nullptr; });
    return service;
}

IImprimante* Imprimante()
{
    return ServiceImprimante().Appeler();
}

bool DecalagesImprimante(IImprimante* AImprimante, TDecalagesImprimante& ADecalages)
{
    // Without any installed printer the provider answers false, even when a printer object exists.
    // A printer that cannot be queried still answers true, but with a resolution of 0.
    if (!AImprimante || AImprimante->Imprimantes().isEmpty())
        return false;
    if (!AImprimante->Decalages(ADecalages))
        ADecalages.ResolutionX = 0;  // the core's form of "cannot be queried"
    return true;
}

void InstallerImprimante()
{
    // A function-local static, so repeated installs hand out the same instance, which lives until
    // the program ends.
    static TImprimanteSysteme imprimante;
    ServiceImprimante().Installer([]() -> IImprimante* { return &imprimante; });
    // The provider calls Imprimante() on each request instead of keeping a pointer, so it follows
    // whatever printer the service holds at that moment.
    ServiceFournisseurImprimante().Installer(
        [](TDecalagesImprimante& d) { return DecalagesImprimante(Imprimante(), d); });
}

// Both guards capture the same address, so AImprimante must outlive the guard. While the guard
// lives, the dialogs and the core see only that printer.
TGardeImprimante::TGardeImprimante(IImprimante& AImprimante)
    : FImprimante(ServiceImprimante(), [i = &AImprimante]() -> IImprimante* { return i; }),
      FFournisseur(ServiceFournisseurImprimante(),
                   [i = &AImprimante](TDecalagesImprimante& d) { return DecalagesImprimante(i, d); })
{
}

QString NomImprimanteActive()
{
    IImprimante* i = Imprimante();
    return i ? i->Nom() : QString();
}

QString UriSansIdentifiants(const QString& AUri)
{
    const qsizetype schema = AUri.indexOf(QStringLiteral("://"));
    if (schema < 0)
        return AUri;
    const qsizetype debut = schema + 3;
    qsizetype fin = AUri.size();
    // The authority ends at the first '/', '?' or '#' after "://". An '@' later in the path or
    // query is therefore never taken for credentials.
    for (const QChar c : {u'/', u'?', u'#'}) {
        const qsizetype k = AUri.indexOf(c, debut);
        if (k >= 0 && k < fin)
            fin = k;
    }
    const qsizetype arobase = AUri.lastIndexOf(u'@', fin - 1);
    // lastIndexOf gives -1 when there is no '@', which is below debut, so the URI comes back
    // unchanged.
    if (arobase < debut)
        return AUri;
    return AUri.left(debut) + AUri.mid(arobase + 1);
}

QString UriPeripheriqueCups(const QString& ANomFile)
{
    if (ANomFile.isEmpty())
        return QString();
    const QByteArray nom = ANomFile.toUtf8();
    // Asks the default server for the queue by name; null when the queue is unknown or the server
    // does not answer.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nom.constData(), nullptr);
    if (!dest)
        return QString();
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // uri points into dest, so it is copied into a QString before cupsFreeDests releases the
    // destination.
    const QString resultat = uri ? QString::fromUtf8(uri) : QString();
    cupsFreeDests(1, dest);
    return resultat;
}

QString PortImprimanteActive()
{
    IImprimante* i = Imprimante();
    const QString uri = i ? UriSansIdentifiants(i->UriPeripherique()) : QString();
    // An empty URI, whether from no printer or no answer from CUPS, shows as "Port non valide".
    return uri.isEmpty() ? QStringLiteral("Port non valide") : uri;
}

QString NomEtPortImprimante()
{
    return NomImprimanteActive() + QStringLiteral(" ") + QStringLiteral("[") + PortImprimanteActive()
           + QStringLiteral("]");
}

bool AfficherImprimanteActive(QLabel* ALabel)
{
    // The return value comes from ImprimanteConnectee, while the label's wording follows
    // AucuneImprimanteConnectee. A null label only skips the text.
    const bool connectee = ImprimanteConnectee();
    if (ALabel) {
        if (AucuneImprimanteConnectee())
            ALabel->setText(QStringLiteral("( Aucune imprimante connectée )"));
        else
            ALabel->setText(QStringLiteral("( ") + NomEtPortImprimante() + QStringLiteral(" )"));
    }
    return connectee;
}

void ProposerFichierHorsDossierCourant(QPrintDialog& ADialogue)
{
    const QPrinter* printer = ADialogue.printer();
    // A printer that already has an output file keeps it; only Qt's first proposal is moved.
    if (!printer || !printer->outputFileName().isEmpty())
        return;
    // The field of the dialog's own form; a Qt without it leaves the
    // proposal as it is.
    auto* champ = ADialogue.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!champ)
        return;
    QString courant = QDir::currentPath();
    // The trailing slash makes the prefix test match whole folder names, so "/home/u/w" does not
    // match "/home/u/wx/a.pdf". A field of "/home/u/w/doc.pdf" keeps "doc.pdf" after the documents
    // folder.
    if (!courant.endsWith(u'/'))
        courant += u'/';
    if (champ->text().startsWith(courant))
        champ->setText(DossierDocumentsUtilisateur() + champ->text().mid(courant.size()));
}

bool ConfigurerImprimante(QWidget* AOwner)
{
    IImprimante* i = Imprimante();
    // Both the connection test and a printer object are needed before the setup dialog opens.
    if (ImprimanteConnectee() && i)
        return i->Configurer(AOwner);
    AfficherMessageDlg(QStringLiteral("Aucune imprimante connectée"), mtWarning, mbOK, 0);
    return false;
}

bool ImprimanteSupporte(int ABit)
{
    IImprimante* i = Imprimante();
    int champs = 0;
    if (!i || i->Imprimantes().isEmpty() || !i->ChampsReglages(champs))
        return false;
    // Every bit of ABit must be present: ChampCouleur | ChampRectoVerso needs both. An ABit of 0
    // passes once a printer answers, since (champs & 0) == 0.
    return ABit >= 0 && (champs & ABit) == ABit;
}

bool ImprimanteCouleur()
{
    return ImprimanteSupporte(ChampCouleur);
}

bool TesterImprimanteCouleur()
{
    return ImprimanteCouleur();
}

bool ImprimanteRectoVerso()
{
    return ImprimanteSupporte(ChampRectoVerso);
}

void DescriptionImprimante(QString& ATexte, bool APaysage)
{
    if (!ImprimanteConnectee()) {
        ATexte = QStringLiteral("Aucune imprimante");
        return;
    }
    // Character 13, the carriage return that separates the description's lines.
    const QChar cr(13);
    IImprimante* i = Imprimante();
    int x = 0, y = 0;
    // Paper size and margins come back in 1/100 mm, which Millimetres formats.
    LireTaillePapier(x, y, APaysage);
    int h = 0, b = 0, d = 0, g = 0;
    LireMargesImprimante(h, b, d, g, false);
    ATexte = QStringLiteral("Imprimante active: ") + NomImprimanteActive() + cr + cr;
    ATexte += QStringLiteral("Port de connexion") + QStringLiteral(": ") + PortImprimanteActive() + cr;
    ATexte += (OrientationImprimante() == poLandscape ? QStringLiteral("Orientation: Paysage")
                                                      : QStringLiteral("Orientation: Portrait"))
              + cr;
    ATexte += QStringLiteral("Dimensions: X = ") + Millimetres(x) + QStringLiteral(", ") + QStringLiteral("Y = ")
              + Millimetres(y) + cr;
    ATexte += QStringLiteral("Marges: Haute=") + Millimetres(h) + QStringLiteral(", ") + QStringLiteral("Basse")
              + QStringLiteral("=") + Millimetres(b) + QStringLiteral(", ") + QStringLiteral("Droite")
              + QStringLiteral("=") + Millimetres(d) + QStringLiteral(", ") + QStringLiteral("Gauche")
              + QStringLiteral("=") + Millimetres(g) + cr;
    ATexte += QStringLiteral("Résolution: ") + QString::number(ResolutionImprimante()) + QStringLiteral(" ")
              + QStringLiteral("dpi") + cr;
    // The doubled '&' shows as one in a label; AfficherDescriptionImprimante undoes it for the
    // message box.
    ATexte += (ImprimanteCouleur() ? QStringLiteral("Imprimante couleur") : QStringLiteral("Imprimante Noir && Blanc"))
              + cr;
    ATexte += QStringLiteral("Recto verso: ") + PremiereLettreMajuscule(BooleenEnTexte(ImprimanteRectoVerso(), 3)) + cr;
    // Without a printer object the count reads 1.
    ATexte += QStringLiteral("Nombre de copies: ") + QString::number(i ? i->Copies() : 1);
}

void AfficherDescriptionImprimante(bool APaysage)
{
    QString texte;
    DescriptionImprimante(texte, APaysage);
    // A message box takes its text as it is, where the description doubles
    // the "&" a label would take for a shortcut.
    texte.replace(QStringLiteral("&&"), QStringLiteral("&"));
    AfficherMessageDlg(texte, mtInformation, mbOK, 0);
}
