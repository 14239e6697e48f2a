#include "dialogs/dlg129.h"

#include "foundation/dlgactionmode.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/police.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/folio.h"
#include "model/graphique.h"
#include "model/logodv.h"

#include "dialogs/dlgobjetsessai.h"
#include "foundation_ui/executeurscripte.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

namespace {

/// The picture files a user chooses from, made in a temporary folder.
class TImagesEssai
{
public:
    QString Chemin(const QString& nom) const { return FDir.filePath(nom); }

    QString Ecrire(const QString& nom, const QByteArray& octets) const
    {
        QFile f(Chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return Chemin(nom);
    }

    /// A picture of one colour (a transparent corner when asked), at a
    /// resolution in dots per inch (0: the encoder's default).
    static QByteArray Raster(int w, int h, const char* format, int dpi = 0, bool transparente = false)
    {
        QImage i(w, h, transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        i.fill(QColor(40, 120, 200));
        if (transparente)
            i.setPixelColor(0, 0, Qt::transparent);
        if (dpi > 0) {
            i.setDotsPerMeterX(qRound(dpi / 0.0254));
            i.setDotsPerMeterY(qRound(dpi / 0.0254));
        }
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        i.save(&tampon, format, 30);
        return b;
    }

    /// A JPEG whose EXIF block declares the resolution, as cameras write it.
    static QByteArray JpegExif(int w, int h, quint32 dpi)
    {
        const QByteArray jpeg = Raster(w, h, "jpeg");
        QByteArray tiff("II*\0\x08\0\0\0", 8);
        const auto mot = [&](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
        const auto lng = [&](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            tiff.append(b, 4);
        };
        mot(2);
        mot(282), mot(5), lng(1), lng(38);
        mot(283), mot(5), lng(1), lng(46);
        lng(0);
        lng(dpi), lng(1), lng(dpi), lng(1);
        QByteArray app1("\xFF\xE1", 2);
        const int longueur = 2 + 6 + int(tiff.size());
        app1.append(char(longueur >> 8)).append(char(longueur & 0xFF));
        app1 += QByteArray("Exif\0\0", 6) + tiff;
        // After the start marker and the encoder's 18-byte JFIF segment.
        EXPECT_EQ(jpeg.mid(2, 4), QByteArray("\xFF\xE0\x00\x10", 4));
        return jpeg.left(20) + app1 + jpeg.mid(20);
    }

    static QByteArray Svg(int w, int h)
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                              "<circle cx=\"%3\" cy=\"%4\" r=\"%4\" fill=\"orange\"/></svg>")
            .arg(w)
            .arg(h)
            .arg(w / 2)
            .arg(h / 2)
            .toUtf8();
    }

    /// A PNG announcing a picture far beyond what may be decoded.
    static QByteArray PngEnorme()
    {
        QByteArray ihdr("IHDR", 4);
        char v[4];
        qToBigEndian(quint32(200000), v);
        ihdr.append(v, 4).append(v, 4);
        ihdr.append("\x08\x06\x00\x00\x00", 5);
        quint32 crc = 0xFFFFFFFF;
        for (char c : ihdr) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12);
        qToBigEndian(crc ^ 0xFFFFFFFF, v);
        return png + ihdr + QByteArray(v, 4) + QByteArray("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    }

private:
    QTemporaryDir FDir;
};

class DialogueImage : public TDialogueObjetTest
{
protected:
    void SetUp() override
    {
        Feuilles(2);
        Photo = Images.Ecrire(QStringLiteral("photo.jpg"), TImagesEssai::JpegExif(3000, 1500, 300));
    }

    /// The template of a new image, as the image command resets it.
    static void Modele(TLogoDV& l)
    {
        l.Fichier.clear();
        l.L = 300;
        l.H = 100;
        l.Prop_Garder = true;
    }

    /// An image of the document on the active sheet, loaded from its file.
    TLogoDV* Image(const QString& fichier, int l = 5000, int h = 3000)
    {
        auto lo = std::make_unique<TLogoDV>(l, h, fichier, 0);
        lo->Pos = TPoint(1234, 5678);
        return essai::Ajouter(Sch.ListLo, std::move(lo));
    }

    void Preparer(TDlg129& dlg, TLogoDV& l, TDlgActionMode mode)
    {
        dlg.Sch = &Sch;
        dlg.Lo = &l;
        dlg.ActionMode = mode;
        dlg.Sauver = [this](const QString& op) { Instantanes << op; };
    }

    /// "Parcourir...", the file typed in the open dialog.
    static void Parcourir(TDlg129& dlg, const QString& fichier)
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto* fichiers = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fichiers, nullptr);
            EXPECT_TRUE(fichiers->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(fichiers->nameFilters().value(0), u"Images BMP, JPG, PNG, SVG (*.bmp *.jpg *.png *.svg)");
            auto* nom = fichiers->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nom, nullptr);
            QTest::keyClicks(nom, fichier);
            QTest::keyClick(nom, Qt::Key_Return);
        });
        QTest::mouseClick(dlg.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(executeur.NbDialogues, 1);
    }

    static void Saisir(TSaisieNombre* sn, const QString& texte) { Taper(sn->E, texte); }

    /// The preview lies in the middle of its panel (to a pixel).
    static bool Centre(const TDlg129& dlg)
    {
        const QRect i = dlg.ImAp->geometry();
        const QRect p = dlg.PanImage->contentsRect();
        return std::abs((i.left() - p.left()) - (p.right() - i.right())) <= 1
               && std::abs((i.top() - p.top()) - (p.bottom() - i.bottom())) <= 1;
    }

    static QColor FondConseil(const TDlg129& dlg) { return dlg.PanInfo->palette().color(QPalette::Window); }

    TImagesEssai Images;
    QString Photo;
    QStringList Instantanes;
};

const QColor Orange(255, 170, 0);
const QColor Vert(0, 255, 0);

}  // namespace

// The user's path for a new image: a 3000 x 1500 JPEG at 300 dpi is
// proposed at 254 x 127 mm; 50.8 mm wide keeps the proportion (25.4 mm), a
// coefficient of 5 is advised against, and OK asks about the 1500 dpi that
// gives; No keeps the dialog and the image as they were, Yes places it.
TEST_F(DialogueImage, JpegProposedAtItsResolutionAndTheHighResolutionQuestion)
{
    TLogoDV l;
    Modele(l);
    TDlg129 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    EXPECT_EQ(dlg.windowTitle(), u"Placer une image");
    EXPECT_EQ(dlg.LabelT->text(), u" - ");
    EXPECT_EQ(dlg.LabelR1->text(), u" - ");
    EXPECT_EQ(dlg.PanTaille->text(), u"3 x 1 mm");
    EXPECT_FALSE(dlg.PanAlerte->isVisible());

    Parcourir(dlg, Photo);
    EXPECT_EQ(dlg.Edit1->text(), Photo);
    EXPECT_EQ(dlg.ImageAffichee()->Fichier, Photo);
    EXPECT_EQ(l.Fichier, u"") << "the image changes on OK only";
    EXPECT_EQ(dlg.LabelF->text(), u"photo.jpg");
    EXPECT_EQ(dlg.LabelT->text(), u"non");
    EXPECT_EQ(dlg.LabelR0->text(), u"3000 x 1500 pixels");
    EXPECT_EQ(dlg.LabelR1->text(), u"X: 300 dpi, Y: 300 dpi");
    EXPECT_EQ(dlg.SN1->E->text(), u"254");
    EXPECT_EQ(dlg.SN2->E->text(), u"127");
    EXPECT_EQ(dlg.PanTaille->text(), u"254 x 127 mm");
    EXPECT_DOUBLE_EQ(dlg.LOrigine(), 254);
    EXPECT_FALSE(dlg.PanInfo->isVisible());
    // Wider than the panel: fitted, proportional, centred.
    EXPECT_TRUE(dlg.ImAp->isVisible());
    EXPECT_EQ(dlg.ImAp->size(), QSize(220, 110));
    EXPECT_TRUE(Centre(dlg));

    Saisir(dlg.SN1, QStringLiteral("50.8"));
    EXPECT_EQ(dlg.SN2->E->text(), u"25.4");
    EXPECT_EQ(dlg.PanTaille->text(), u"50.8 x 25.4 mm");
    EXPECT_TRUE(dlg.PanInfo->isVisible());
    EXPECT_EQ(dlg.LabI1->text(), u"Coefficients de réduction: L: 5.0   H: 5.0: Un coefficient > 3 est déconseillé.");
    EXPECT_EQ(dlg.LabI2->text(), u"La taille de l'image restant identique en mémoire. Il est préférable");
    EXPECT_EQ(FondConseil(dlg), Orange);

    Messages.Reponses = {mrNo};
    Clic(dlg.BitBtn1);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbYesNo);
    EXPECT_EQ(TextesMessages().value(0),
              u"La résolution de cette image en pixel est trop importante par\rrapport aux dimensions souhaitées. "
              u"Ce qui prend de la place en\rmémoire et peut donc poser des problèmes sur des schémas \rcomplexes, "
              u"comportant beaucoup d'images et/ou de folios.\r\rTaille en pixels: 3000 x 1500\rTaille en mm: 50.8 x "
              u"25.4\rRésolution résultante en dpi: 1500 x 1500\r\rIl est donc conseillé de réduire la taille en "
              u"pixels\rde cette image avec un logiciel de dessin, avant son\rutilisation dans Dravolin.\r\r"
              u"Poursuivre  ?");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(l.L, 300) << "No: the image stays as it was";

    Messages.Reponses = {mrYes};
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().size(), 1u);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(l.Fichier, Photo);
    EXPECT_EQ(l.L, 5080);
    EXPECT_EQ(l.H, 2540);
    EXPECT_TRUE(l.Prop_Garder);
    EXPECT_TRUE(l.FichierValide);
    EXPECT_TRUE(Instantanes.isEmpty());
}

// At 300 dpi or less nothing is asked; without the proportions each size
// goes its own way, and ticking the box again brings the height back.
TEST_F(DialogueImage, ProportionsAndNoQuestionAtThreeHundredDpi)
{
    TLogoDV l;
    Modele(l);
    TDlg129 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    dlg.ChoisirFichier(Photo);
    Clic(dlg.CBProp);
    ASSERT_FALSE(dlg.CBProp->isChecked());
    Saisir(dlg.SN1, QStringLiteral("200"));
    EXPECT_EQ(dlg.SN2->E->text(), u"127");
    EXPECT_EQ(dlg.LabI1->text(), u"Coefficients de réduction: L: 1.3   H: 1.0");
    EXPECT_EQ(dlg.LabI2->text(), u"Coefficients de réduction L et H corrects et conseillés.");
    EXPECT_EQ(FondConseil(dlg), Vert);
    Clic(dlg.CBProp);
    EXPECT_EQ(dlg.SN2->E->text(), u"100");
    Saisir(dlg.SN2, QStringLiteral("127"));
    EXPECT_EQ(dlg.SN1->E->text(), u"254");
    Clic(dlg.BitBtn1);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(l.L, 25400);
}

// An SVG has no pixels: its declared size at the screen's resolution, its
// coefficients always advised, and never the resolution question.
TEST_F(DialogueImage, SvgNeverAsks)
{
    const QString svg = Images.Ecrire(QStringLiteral("logo.svg"), TImagesEssai::Svg(300, 150));
    TLogoDV l;
    Modele(l);
    TDlg129 dlg;
    Preparer(dlg, l, aPlacer);
    Montrer(dlg);
    dlg.ChoisirFichier(svg);
    EXPECT_EQ(dlg.LabelT->text(), u"oui");
    EXPECT_EQ(dlg.LabelR0->text(), u"300 x 150");
    EXPECT_EQ(dlg.LabelR1->text(), u"( Format vectoriel : sans unité )");
    EXPECT_GT(dlg.XDpi(), 0);
    EXPECT_EQ(dlg.ImAp->size(), QSize(220, 110));
    Saisir(dlg.SN1, QStringLiteral("5"));
    EXPECT_EQ(FondConseil(dlg), Vert);
    EXPECT_EQ(dlg.LabI3->text(), u"( le SVG étant un format vectoriel )");
    Clic(dlg.BitBtn1);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(l.L, 500);
}

// What the dialog shows of each kind of file when modifying an image; a
// file that cannot be read, or would be far too large once decoded, shows
// the error without a preview, and can still be accepted since it exists.
TEST_F(DialogueImage, FileInformationAndPreviewByKind)
{
    struct Cas
    {
        QString Nom;
        QByteArray Octets;
        const char* Transparente;
        const char* Pixels;
        const char* Resolution;
        QSize Apercu;  // empty: "Aperçu impossible"
        bool ConseilBmp;
    };
    const std::vector<Cas> cas = {
        {"petit.png", TImagesEssai::Raster(40, 20, "png", 300, true), "oui", "40 x 20 pixels", "X: 300 dpi, Y: 300 dpi",
         QSize(40, 20), false},
        {"haut.png", TImagesEssai::Raster(20, 200, "png", 72), "non", "20 x 200 pixels", "X: 72 dpi, Y: 72 dpi",
         QSize(17, 165), false},
        {"plan.bmp", TImagesEssai::Raster(64, 32, "bmp", 150), "non", "64 x 32 pixels", "X: 150 dpi, Y: 150 dpi",
         QSize(64, 32), true},
        {"sans.jpg", TImagesEssai::Raster(30, 30, "jpeg"), "non", "30 x 30 pixels", " - ", QSize(30, 30), false},
        {"casse.png", QByteArray("\x89PNG pas une image", 18), "[ Erreur ]", "[ Erreur ]", "[ Erreur ]", QSize(),
         false},
        {"enorme.png", TImagesEssai::PngEnorme(), "[ Erreur ]", "[ Erreur ]", "[ Erreur ]", QSize(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        const qint64 memoire = MemoireImages();
        TLogoDV* l = Image(Images.Ecrire(c.Nom, c.Octets));
        Instantanes.clear();
        {
            TDlg129 dlg;
            Preparer(dlg, *l, aModifier);
            Montrer(dlg);
            EXPECT_EQ(dlg.windowTitle(), u"Modifier une image");
            EXPECT_EQ(dlg.LabelF->text(), c.Nom);
            EXPECT_EQ(dlg.LabelT->text(), QString::fromLatin1(c.Transparente));
            EXPECT_EQ(dlg.LabelR0->text(), QString::fromLatin1(c.Pixels));
            EXPECT_EQ(dlg.LabelR1->text(), QString::fromLatin1(c.Resolution));
            EXPECT_EQ(dlg.PanAlerte->isVisible(), c.Apercu.isEmpty());
            EXPECT_EQ(dlg.ImAp->isVisible(), !c.Apercu.isEmpty());
            if (!c.Apercu.isEmpty()) {
                EXPECT_EQ(dlg.ImAp->size(), c.Apercu);
                EXPECT_TRUE(Centre(dlg));
            }
            EXPECT_EQ(dlg.PanInfo->isVisible(), c.ConseilBmp);
            if (c.ConseilBmp) {
                EXPECT_EQ(dlg.LabI1->text(), u"Le format d'image BMP est déconseillé car il est non compressé et donc");
                EXPECT_EQ(dlg.LabI3->text(), u"Les formats JPG ou PNG sont conseillés.");
                EXPECT_EQ(FondConseil(dlg), Orange);
            }
            EXPECT_EQ(dlg.PanTaille->text(), u"50 x 30 mm");
            Clic(dlg.BitBtn1);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(Instantanes, QStringList{QStringLiteral("Modifier une image")});
        }
        EXPECT_LT(MemoireImages() - memoire, qint64(8) << 20) << "no large allocation";
        Sch.ListLo.FreeDelete(l);
    }
    EXPECT_EQ(TextesMessages(), QStringList());
}

// OK refuses an empty path, a missing file and a size out of bounds, each
// with its warning, and keeps the dialog open without a snapshot.
TEST_F(DialogueImage, OkRefusals)
{
    TLogoDV* l = Image(Photo);
    TDlg129 dlg;
    Preparer(dlg, *l, aModifier);
    Montrer(dlg);
    Taper(dlg.Edit1, QString());
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages(), QStringList{QStringLiteral("Il faut sélectionner un fichier")});
    const QString absent = Images.Chemin(QStringLiteral("absent.png"));
    Taper(dlg.Edit1, absent);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages(),
              QStringList{QStringLiteral("\" ") + absent + QStringLiteral(" \"\r\rCe fichier est introuvable.")});
    Taper(dlg.Edit1, Photo);
    Saisir(dlg.SN1, QStringLiteral("1200"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(Instantanes.isEmpty());
    EXPECT_EQ(l->L, 5000);
    EXPECT_EQ(l->Fichier, Photo);
}

// Modifying: No to the resolution question leaves the document untouched
// and takes no snapshot; an accepted OK reloads the file without decoding
// the unchanged picture again.
TEST_F(DialogueImage, ModifyTakesOneSnapshotAndKeepsTheDecodedPicture)
{
    TLogoDV* l = Image(Photo, 25400, 12700);
    ASSERT_TRUE(l->FichierValide);
    const qint64 image = l->Gra()->Image().cacheKey();
    TDlg129 dlg;
    Preparer(dlg, *l, aModifier);
    Montrer(dlg);
    EXPECT_EQ(dlg.SN1->E->text(), u"254");
    EXPECT_DOUBLE_EQ(dlg.LOrigine(), 0) << "no file chosen: no reduction advice";
    Saisir(dlg.SN1, QStringLiteral("100"));
    EXPECT_EQ(dlg.SN2->E->text(), u"50");
    EXPECT_FALSE(dlg.PanInfo->isVisible());
    Messages.Reponses = {mrNo};
    Clic(dlg.BitBtn1);
    EXPECT_EQ(TextesMessages().size(), 1u);
    EXPECT_TRUE(Instantanes.isEmpty());
    EXPECT_EQ(l->L, 25400);
    Saisir(dlg.SN1, QStringLiteral("254"));
    Clic(dlg.BitBtn1);
    EXPECT_TRUE(Messages.Messages.empty());
    EXPECT_EQ(Instantanes, QStringList{QStringLiteral("Modifier une image")});
    EXPECT_EQ(l->L, 25400);
    EXPECT_EQ(l->H, 12700);
    EXPECT_EQ(l->Gra()->Image().cacheKey(), image);
}

// A file chosen, then Cancel: the document's image is as it was.
TEST_F(DialogueImage, CancelAfterChoosingAFileChangesNothing)
{
    TLogoDV* l = Image(Photo, 25400, 12700);
    const QString autre = Images.Ecrire(QStringLiteral("autre.png"), TImagesEssai::Raster(64, 64, "png", 96));
    TDlg129 dlg;
    Preparer(dlg, *l, aModifier);
    Montrer(dlg);
    Parcourir(dlg, autre);
    EXPECT_EQ(dlg.LabelR0->text(), u"64 x 64 pixels");
    EXPECT_EQ(dlg.SN1->E->text(), u"16.93");
    Clic(dlg.BitBtn2);
    EXPECT_EQ(l->Fichier, Photo);
    EXPECT_EQ(l->L, 25400);
    EXPECT_EQ(l->H, 12700);
    EXPECT_DOUBLE_EQ(l->Prop_Ori, 2.0);
    EXPECT_EQ(l->Gra()->Largeur(), 3000);
    EXPECT_TRUE(Instantanes.isEmpty());
}

// The alignment boxes move the top-left corner within the chosen rectangle,
// a later box winning; with none the image stays where it is.
TEST_F(DialogueImage, AlignmentOnThePageTheFrameOrTheMargins)
{
    const TFolio* f = Sch.GetFolio(0);
    const TPoint cadreHG = f->PosOrigineCadreHG();
    const TPoint cadreBD = f->PosOrigineCadreBD();
    struct Cas
    {
        const char* Nom;
        std::vector<const char*> Boutons;
        TPoint Attendu;
    };
    const std::vector<Cas> cas = {
        {"none", {}, TPoint(1234, 5678)},
        {"left then right", {"CBHg", "CBHd"}, TPoint(21400 - 5000, 5678)},
        {"bottom of the page", {"CBVb"}, TPoint(1234, 30100 - 3000)},
        {"centred in the frame",
         {"CBHc", "CBVc", "RB2"},
         TPoint(cadreHG.X + (cadreBD.X - cadreHG.X - 5000) / 2, cadreHG.Y + (cadreBD.Y - cadreHG.Y - 3000) / 2)},
        {"top left of the margins", {"CBHg", "CBVh", "RB3"}, f->PosMargeHG()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TLogoDV* l = Image(Photo, 5000, 3000);
        TDlg129 dlg;
        Preparer(dlg, *l, aModifier);
        Montrer(dlg);
        dlg.PC->SelectionnerTabSheet(2);
        for (const char* nom : c.Boutons)
            Clic(dlg.findChild<QAbstractButton*>(QString::fromLatin1(nom)));
        Messages.Reponses = {mrYes};
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(l->Pos, c.Attendu);
        Sch.ListLo.FreeDelete(l);
    }
}

// Its box moves an image of the sheet into the active sheet's title block,
// or one of the title block back to the sheet, and sets the flag by which
// the next new image goes into the title block.
TEST_F(DialogueImage, TitleBlockBox)
{
    Sch.Dive.FActif = 1;
    TLogoDV* l = Image(Photo, 25400, 12700);
    l->Folio = 1;
    TFolio* f = Sch.GetFolio(1);
    {
        TDlg129 dlg;
        Preparer(dlg, *l, aModifier);
        Montrer(dlg);
        EXPECT_EQ(dlg.CBCartouche->text(), u"Intégrer cette image au cartouche");
        dlg.PC->SelectionnerTabSheet(3);
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
    }
    EXPECT_EQ(Sch.ListLo.IndexOf(l), -1);
    EXPECT_EQ(f->LCartoucheLog.IndexOf(l), 0);
    EXPECT_TRUE(PlacerDansCartouche);
    {
        TDlg129 dlg;
        Preparer(dlg, *l, aModifierCartouche);
        Montrer(dlg);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier une image [ Cartouche ]");
        EXPECT_EQ(dlg.CBCartouche->text(), u"Enlever cette image du cartouche");
        EXPECT_FALSE(dlg.CBCartouche->isChecked());
        Clic(dlg.BitBtn1);
    }
    EXPECT_EQ(f->LCartoucheLog.IndexOf(l), 0) << "box unticked: it stays";
    EXPECT_FALSE(PlacerDansCartouche);
    {
        TDlg129 dlg;
        Preparer(dlg, *l, aModifierCartouche);
        Montrer(dlg);
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
    }
    EXPECT_TRUE(f->LCartoucheLog.IsVide());
    EXPECT_EQ(Sch.ListLo.IndexOf(l), 0);
    EXPECT_EQ(l->Folio, 1);
    EXPECT_EQ(Instantanes, (QStringList{"Modifier une image", "Modifier une image [ Cartouche ]",
                                        "Modifier une image [ Cartouche ]"}));
}

// Placing keeps the alignment and reference choices for the next image;
// modifying shows them but keeps nothing.
TEST_F(DialogueImage, PlacingKeepsItsChoices)
{
    {
        TLogoDV l;
        Modele(l);
        TDlg129 dlg;
        Preparer(dlg, l, aPlacer);
        Montrer(dlg);
        dlg.PC->SelectionnerTabSheet(2);
        Clic(dlg.CBHd);
        Clic(dlg.RB3);
        Clic(dlg.BitBtn2);
    }
    {
        TLogoDV* l = Image(Photo);
        TDlg129 dlg;
        Preparer(dlg, *l, aModifier);
        Montrer(dlg);
        EXPECT_TRUE(dlg.CBHd->isChecked());
        EXPECT_TRUE(dlg.RB3->isChecked());
        dlg.PC->SelectionnerTabSheet(2);
        Clic(dlg.CBHd);
        Clic(dlg.BitBtn2);
    }
    EXPECT_TRUE(TIniFile(NomFichierIni(4)).ReadBool(QStringLiteral("Dlg129"), QStringLiteral("CBHd"), false));
}

TEST_F(DialogueImage, Pictures)
{
    TLogoDV l;
    Modele(l);
    {
        TDlg129 dlg;
        Preparer(dlg, l, aPlacer);
        Montrer(dlg);
        dlg.ChoisirFichier(Photo);
        Saisir(dlg.SN1, QStringLiteral("50.8"));
        Capturer(dlg, QStringLiteral("dlg129"));
        dlg.PC->SelectionnerTabSheet(2);
        Capturer(dlg, QStringLiteral("dlg129_position"));
    }
    TLogoDV* casse = Image(Images.Ecrire(QStringLiteral("casse.png"), "pas une image"));
    TDlg129 dlg;
    Preparer(dlg, *casse, aModifierCartouche);
    Montrer(dlg);
    Capturer(dlg, QStringLiteral("dlg129_erreur"));
    dlg.PC->SelectionnerTabSheet(3);
    Capturer(dlg, QStringLiteral("dlg129_avance"));
}
