#include "shell/prevuedvb.h"

#include "dialogs/dialmessagecb_ok.h"
#include "editor/child.h"
#include "foundation/ansi.h"
#include "foundation/arith.h"
#include "foundation/dossiers.h"
#include "foundation/erreurs.h"
#include "foundation/fichieratomique.h"
#include "foundation/fichiers.h"
#include "foundation/raisonsysteme.h"
#include "foundation/stringlistfile.h"
#include "foundation/ui/executeurmodal.h"
#include "model/canvaspainter.h"
#include "model/paramcanvas.h"
#include "schematic/block.h"
#include "schematic/dessinsymbole.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>

// The block picture: read with the block file's own reader, drawn with the
// model's drawers under a complete rendering state, so that the preview
// shows what the block holds, title-block objects included.

namespace {

/// A scaled length that must stay an integer.
double Borne(double v)
{
    if (!std::isfinite(v) || v > double(INT_MAX) || v < double(INT_MIN))
        throw ERangeError();
    return v;
}

}  // namespace

TPrevue_DVB::TPrevue_DVB() : FBlo(std::make_unique<TBlock>())
{
}

TPrevue_DVB::~TPrevue_DVB() = default;

void TPrevue_DVB::LoadFromFile(const QString& AFileName)
{
    Lire(LireFichierEntier(AFileName), AFileName);
}

void TPrevue_DVB::LoadFromStream(QIODevice& Stream)
{
    if (!Stream.isSequential())
        Stream.seek(0);
    auto* fichier = qobject_cast<QFileDevice*>(&Stream);
    errno = 0;
    const QByteArray octets = Stream.readAll();
    // A read that fails after a good open gives the bytes read so far: a
    // block cut short must not pass for the file.
    if (fichier && fichier->error() != QFileDevice::NoError)
        throw EErreurFichier(fichier->fileName(), 0, CauseLecture(RaisonFichierLu(*fichier, errno)));
    Lire(octets, fichier ? fichier->fileName() : QString());
}

void TPrevue_DVB::Lire(const QByteArray& AOctets, const QString& AFileName)
{
    TStringListFile lignes;
    lignes.SetText(DecoderFichierTexte(AOctets));
    if (!AFileName.isEmpty())
        lignes.SetNomFichier(AFileName);
    lignes.SupprimerLigneVide();
    // Read into a block of its own: a damaged file leaves this picture whole.
    auto lu = std::make_unique<TBlock>();
    lu->Lire(lignes);
    TTaille t;
    lu->CalculerTaille(t);
    const bool vide = lu->IsVide();
    // An empty block has the empty box, whose extent is not a number.
    const int l = vide ? 0 : SubChk(t.Xmax, t.Xmin);
    const int h = vide ? 0 : SubChk(t.Ymax, t.Ymin);
    FBlo = std::move(lu);
    FTaille = t;
    FWidth = l == 0 ? 50 : l;
    FHeight = h == 0 ? 50 : h;
    FEmpty = vide;
}

double TPrevue_DVB::Zoom(const QRect& Rect) const
{
    const int w = Rect.width();
    const int h = Rect.height();
    if (w < 0 || h < 0)
        throw ERangeError();
    const double dx = double(FTaille.Xmax) - FTaille.Xmin;
    const double dy = double(FTaille.Ymax) - FTaille.Ymin;
    const double a = dx == 0 ? 5 : w * 100.0 / dx;
    const double b = dy == 0 ? 5 : h * 100.0 / dy;
    return std::max(0.001, 0.9 * std::min({double(w / 3), b, a}));
}

void TPrevue_DVB::Draw(QPainter& ACanvas, const QRect& Rect)
{
    if (FEmpty)
        return;
    const double z = Zoom(Rect);
    const int w = Rect.width();
    const int h = Rect.height();
    const int ox = AddChk(Rect.left(), Round(Borne((w - Borne(FWidth * z / 100)) / 2)));
    const int oy = AddChk(Rect.top(), Round(Borne((h - Borne(FHeight * z / 100)) / 2)));
    DebuterPasseDessin(ParamCanvasImageBloc(z, ox, oy));
    ParamSymbole = ParamSymboleApercu;
    FBlo->Centrer(0, 0, FWidth, FHeight);
    ACanvas.save();
    {
        TCanvasPainter canvas(ACanvas);
        FBlo->DessinerExt(canvas, true);
    }
    ACanvas.restore();
}

void TPrevue_DVB::Assign(const TPrevue_DVB& Source)
{
    if (&Source == this)
        return;
    auto copie = std::make_unique<TBlock>();
    Source.FBlo->DupliquerDans(*copie);
    FBlo = std::move(copie);
    FTaille = Source.FTaille;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
    FEmpty = Source.FEmpty;
}

// ---- the block-open dialog ----

namespace {

/// The preview of a file in a pane of APixels square; an empty picture for
/// anything that is not a readable block file.
QPixmap ApercuBloc(const QString& AFichier, int APixels)
{
    QPixmap p(APixels, APixels);
    p.fill(Qt::white);
    if (!QFileInfo(AFichier).isFile())
        return p;
    try {
        TPrevue_DVB prevue;
        prevue.LoadFromFile(AFichier);
        QImage image(APixels, APixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            prevue.Draw(painter, QRect(0, 0, APixels, APixels));
        }
        p = QPixmap::fromImage(image);
    } catch (const EDravolin&) {
        // A damaged or foreign file shows no preview.
    } catch (const std::exception&) {
    }
    return p;
}

QString OuvrirBloc(TChild& AChild)
{
    QFileDialog dlg(&AChild, QStringLiteral("Ouvrir un bloc"));
    dlg.setObjectName(QStringLiteral("siOpenPictureDialogBlock"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(QStringLiteral("Bloc de schéma Dravolin DVB (*.dvb)"));
    dlg.setDefaultSuffix(ExtensionSansPoint(QStringLiteral(".dvb")));
    dlg.setDirectory(DossierInitialDialogue(AChild.siOpenPictureDialogBlock.DossierInitial, OptionDossier.DV_RepBlo));
    auto* apercu = new QLabel(&dlg);
    apercu->setObjectName(QStringLiteral("ApercuBloc"));
    constexpr int taille = 200;
    apercu->setFixedSize(taille, taille);
    apercu->setFrameShape(QFrame::Box);
    apercu->setPixmap(ApercuBloc(QString(), taille));
    if (auto* grille = qobject_cast<QGridLayout*>(dlg.layout()))
        grille->addWidget(apercu, 0, grille->columnCount(), grille->rowCount(), 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, apercu,
                     [apercu](const QString& f) { apercu->setPixmap(ApercuBloc(f, taille)); });
    if (ExecuterModal(dlg) != QDialog::Accepted)
        return {};
    return dlg.selectedFiles().value(0);
}

}  // namespace

void InstallerDialoguesBlocs()
{
    ServiceDialogueOuvrirBloc().Installer([](TChild& AChild) { return OuvrirBloc(AChild); });
    ServiceAvisCopiePartie().Installer([](TChild& AChild, const QString& AMessage) {
        int resultat = mrOk;
        return MessageDlgCB_OK(&AChild, AMessage, 1, mtInformation, mbOK, resultat);
    });
}
