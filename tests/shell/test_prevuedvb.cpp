// The block picture: its size and zoom arithmetic, what it draws, copies,
// damaged and foreign files, and the block-open dialog's preview pane.

#include "editor/child.h"
#include "foundation/erreurs.h"
#include "model/dessin.h"
#include "schematic/block.h"
#include "schematic/schemaessai.h"
#include "shell/prevuedvb.h"

#include "foundation_ui/executeurscripte.h"
#include "support/choixfichier.h"
#include "support/dossierstemporaires.h"
#include "support/etatprogramme.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrevueDVB : public TEtatProgrammeTest
{
protected:
    /// A block file of the objects AAjouter puts on sheet 0 of a document,
    /// taken by a rectangle holding all of them.
    QString Fichier(const QString& ANom, const std::function<void(TSchema&)>& AAjouter)
    {
        TSchema s;
        essai::AjouterFolio(s, QStringLiteral("Une"));
        AAjouter(s);
        TBlock b;
        b.Creer(s, TPoint(-100000, -100000), TPoint(100000, 100000), 200, false);
        const QString chemin = Dossier.path() + u'/' + ANom;
        b.EcrireFichier(chemin);
        return chemin;
    }
    QString Rectangle()
    {
        return Fichier(QStringLiteral("rect.dvb"), [](TSchema& s) {
            s.ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(2000, 3000), TPoint(12000, 8000), TTraitStyle()));
        });
    }
    static QImage Image(TPrevue_DVB& p, int w = 300, int h = 300)
    {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::white);
        QPainter painter(&i);
        p.Draw(painter, QRect(0, 0, w, h));
        return i;
    }
    /// The box of the pixels that are not white; empty when all are.
    static QRect Encre(const QImage& i)
    {
        QRect r;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if ((i.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    TDossiersTemporaires Dossiers;
    QTemporaryDir Dossier;
};

}  // namespace

// A 100 x 50 mm block in a 300 x 300 rectangle: factors 3 and 6, a third
// of the width 100, so 2.7 pixels per mm, 270 x 135 pixels centred.
TEST_F(PrevueDVB, BlocFitDansLeRectangle)
{
    TPrevue_DVB p;
    EXPECT_TRUE(p.Empty());
    p.LoadFromFile(Rectangle());
    EXPECT_FALSE(p.Empty());
    EXPECT_EQ(p.GetWidth(), 10000);
    EXPECT_EQ(p.GetHeight(), 5000);
    EXPECT_DOUBLE_EQ(p.Zoom(QRect(0, 0, 300, 300)), 2.7);
    const QRect encre = Encre(Image(p));
    EXPECT_NEAR(encre.left(), 15, 1);
    EXPECT_NEAR(encre.top(), 82, 1);
    EXPECT_NEAR(encre.width(), 270, 2);
    EXPECT_NEAR(encre.height(), 135, 2);

    // Read again: the same size.
    p.LoadFromFile(Rectangle());
    EXPECT_EQ(p.GetWidth(), 10000);
    EXPECT_EQ(p.GetHeight(), 5000);
}

// A block without width (a vertical wire) is 50 wide and drawn at 5 x 0.9 =
// 4.5 pixels per mm. A junction has a 10 x 10 box: its factors are large and
// a third of the width limits it.
TEST_F(PrevueDVB, EtendueNulle)
{
    TPrevue_DVB p;
    p.LoadFromFile(Fichier(QStringLiteral("v.dvb"),
                           [](TSchema& s) { essai::AjouterFil(s, 0, TPoint(5000, 2000), TPoint(5000, 5000)); }));
    EXPECT_EQ(p.GetWidth(), 50);
    EXPECT_EQ(p.GetHeight(), 3000);
    EXPECT_DOUBLE_EQ(p.Zoom(QRect(0, 0, 300, 300)), 4.5);
    const QRect encre = Encre(Image(p));
    EXPECT_NEAR(encre.center().x(), 150, 1);
    EXPECT_NEAR(encre.height(), 135, 2);

    p.LoadFromFile(
        Fichier(QStringLiteral("j.dvb"), [](TSchema& s) { essai::AjouterJonction(s, 0, TPoint(5000, 5000)); }));
    EXPECT_EQ(p.GetWidth(), 10);
    EXPECT_DOUBLE_EQ(p.Zoom(QRect(0, 0, 300, 300)), 90);
    EXPECT_FALSE(Encre(Image(p)).isEmpty());
}

// A copy draws the same picture and stays whole when its source goes.
TEST_F(PrevueDVB, AssignDessineLaMemeImage)
{
    auto p = std::make_unique<TPrevue_DVB>();
    p->LoadFromFile(Rectangle());
    TPrevue_DVB copie;
    copie.Assign(*p);
    const QImage attendue = Image(*p);
    p.reset();
    EXPECT_EQ(Image(copie), attendue);
    EXPECT_EQ(copie.GetWidth(), 10000);
}

// A damaged or missing file raises the reader's error and leaves the
// picture as it was; a foreign file is an empty block and draws nothing; a
// rectangle with a negative side is refused.
TEST_F(PrevueDVB, FichiersAbimesEtEtrangers)
{
    TPrevue_DVB p;
    p.LoadFromFile(Rectangle());
    const QString abime = Dossier.path() + QStringLiteral("/abime.dvb");
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<< Sch\xe9ma Dravolin [bloc]>>\r\n\xa4#PMilieu\xa4\r\nX\xb7"
                "abc\xb7\r\n\xa4#FIN\xa4\r\n");
    }
    EXPECT_THROW(p.LoadFromFile(abime), EErreurFichier);
    EXPECT_EQ(p.GetWidth(), 10000);
    EXPECT_FALSE(Encre(Image(p)).isEmpty());
    // A file that cannot be opened says why, in French.
    const QString absent = Dossier.path() + QStringLiteral("/absent.dvb");
    try {
        p.LoadFromFile(absent);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), absent);
        EXPECT_EQ(e.Cause(), u"Impossible de lire ce fichier.\rFichier ou dossier introuvable");
    }
    EXPECT_EQ(p.GetWidth(), 10000);

    const QString etranger = Dossier.path() + QStringLiteral("/etranger.txt");
    {
        QFile f(etranger);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("rien d'un bloc\r\n");
    }
    p.LoadFromFile(etranger);
    EXPECT_TRUE(p.Empty());
    EXPECT_TRUE(Encre(Image(p)).isEmpty());

    p.LoadFromFile(Rectangle());
    QImage i(10, 10, QImage::Format_RGB32);
    QPainter painter(&i);
    EXPECT_THROW(p.Draw(painter, QRect(0, 0, -5, 10)), ERangeError);
}

// A read that fails after a good open (here the process's own memory,
// whose first page is never mapped) raises with its reason in French and
// leaves the picture as it was: the bytes read so far are no block.
TEST_F(PrevueDVB, UneLectureQuiEchoueApresLOuvertureNeDonneRien)
{
    const QString memoire = QStringLiteral("/proc/self/mem");
    QFile f(memoire);
    if (!f.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "/proc/self/mem cannot be opened here";
    TPrevue_DVB p;
    p.LoadFromFile(Rectangle());
    const auto attendre = [&](const std::function<void()>& lire) {
        try {
            lire();
            ADD_FAILURE() << "a failed read gave a picture";
        } catch (const EErreurFichier& e) {
            EXPECT_EQ(e.Fichier(), memoire);
            EXPECT_EQ(e.Cause(), u"Impossible de lire ce fichier.\rErreur d'entrée-sortie du support");
        }
        EXPECT_FALSE(p.Empty());
        EXPECT_EQ(p.GetWidth(), 10000);
    };
    attendre([&] { p.LoadFromStream(f); });
    attendre([&] { p.LoadFromFile(memoire); });
}

// The block-open dialog shows the chosen file in its preview pane, and
// nothing for a file that is not a block.
TEST_F(PrevueDVB, DialogueOuvrirMontreLApercu)
{
    InstallerDialoguesBlocs();
    const QString bloc = Rectangle();
    TChild c(nullptr, 1, Dossier.path() + QStringLiteral("/doc.dv5"), QString(), false);
    c.siOpenPictureDialogBlock.DossierInitial = Dossier.path();
    bool vu = false;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(fd.objectName(), QStringLiteral("siOpenPictureDialogBlock"));
        auto* apercu = fd.findChild<QLabel*>(QStringLiteral("ApercuBloc"));
        ASSERT_NE(apercu, nullptr);
        emit fd.currentChanged(bloc);
        const QImage image = apercu->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_FALSE(Encre(image).isEmpty());
        emit fd.currentChanged(Dossier.path());
        EXPECT_TRUE(Encre(apercu->pixmap().toImage().convertToFormat(QImage::Format_RGB32)).isEmpty());
        vu = true;
        const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
        if (!dossier.isEmpty()) {
            emit fd.currentChanged(bloc);
            fd.resize(900, 500);
            fd.show();
            QApplication::processEvents();
            fd.grab().save(dossier + QStringLiteral("/blocs_ouvrir.png"));
        }
        ChoisirFichier(d, QStringLiteral("rect.dvb"));
    });
    EXPECT_EQ(ServiceDialogueOuvrirBloc().Appeler(c), bloc);
    EXPECT_TRUE(vu);
}
