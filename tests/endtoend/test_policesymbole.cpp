// The symbol font as the started program has it: the Ohm button of the symbol
// dialog puts U+00A3 into a value, and the sheet, the dialog and a PDF show
// it with the Ohm glyph of the program's own "Arial ferolane", the font the
// dialog no longer calls missing; the clipboard's SVG picture, for programs
// without that font, and the PDF's text hold the Ohm sign itself.

#include "programme.h"

#include "dialogs/dlg109.h"
#include "dialogs/dlg114.h"
#include "dialogs/saisiepolice.h"
#include "foundation/police.h"
#include "foundation/ui/dialmessagecb_yesno.h"
#include "model/texte.h"
#include "schematic/schema.h"
#include "schematic/symbole.h"
#include "shell/toolsym.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

using namespace e2e;

// The first resistor of the ladder: the top edge of its body, where a user
// picks it.
constexpr TPoint BordR1(2600, 2250);

void Clic(QAbstractButton* b)
{
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(10, b->width() / 2), b->height() / 2));
}

/// The output of a command-line tool; empty when it cannot run.
QByteArray Sortie(const QString& AOutil, const QStringList& AArguments)
{
    QProcess p;
    p.start(AOutil, AArguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

class PoliceSymboleTest : public EchelleTest
{
protected:
    PoliceSymboleTest() : EchelleTest(QStringLiteral("policesymbole")) {}

    /// The drawing area as the editor window shows it now.
    static QImage Vue(TChild& C)
    {
        C.Rafraichir(false);
        QApplication::processEvents();
        return TZone(C).Widget()->grab().toImage();
    }

    /// The active sheet printed to a PDF through the print dialog's PDF
    /// button; the first page as a picture (pdftoppm), null when the tools
    /// are missing.
    QImage Pdf(const QString& ANom, QString& AFichier)
    {
        AFichier = Dossier + u'/' + ANom + QStringLiteral(".pdf");
        const QString pdf = AFichier;
        Exterieur().Scripts.push_back([](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg114&>(d);
            Clic(dlg.BtnPDF);
            Clic(dlg.BitBtn2);
        });
        Exterieur().Scripts.push_back([pdf](QDialog& d) {
            ASSERT_NE(qobject_cast<QFileDialog*>(&d), nullptr);
            ChoisirFichier(d, pdf);
        });
        EXPECT_TRUE(Cliquer(QStringLiteral("M12")));
        EXPECT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
        EXPECT_TRUE(QFileInfo(pdf).isFile());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            ADD_FAILURE() << "pdftoppm is missing (scripts/install-deps.sh installs it): the PDF was not drawn";
            return {};
        }
        const QString png = Dossier + u'/' + ANom;
        Sortie(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, png});
        QImage i(png + QStringLiteral(".png"));
        EXPECT_FALSE(i.isNull()) << "pdftoppm gave no picture of " << pdf.toStdString();
        return i;
    }
};

TEST_F(PoliceSymboleTest, LeBoutonOhmDessineLeSigneOhmSurLaFeuilleEtDansLePdf)
{
    // A value large enough for its glyphs to be told apart on the sheet.
    TChild* c = Ouvrir(QStringLiteral("ohm"), [](TSchema& s) {
        s.ListS.GetSymbole(0)->Champ[2].Police.Haut = 800;
        // A price in Arial, which no sign replaces.
        auto prix = std::make_unique<TTexte>(0, TPoint(2000, 8000), QStringLiteral("Prix \u00A35"), QString(), 0,
                                             PoliceDefaut);
        s.ListT.Add(prix.release());
    });
    ASSERT_NE(c, nullptr);
    TSymbole* r1 = c->Sch->ListS.GetSymbole(0);
    const QString valeur = r1->Champ[2].Text;
    ASSERT_FALSE(valeur.isEmpty());

    // The dialog: the Ohm button on the value, the symbol font accepted.
    QString etiquette;
    QString familleEdit;
    bool etiquetteRouge = true;
    Exterieur().Scripts.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg109&>(d);
        dlg.Edit[2]->setFocus();
        dlg.Edit[2]->end(false);
        Clic(dlg.SB_ohm);
        familleEdit = QFontInfo(dlg.Edit[2]->font()).family();
        etiquette = dlg.SP[2]->LabP->text();
        etiquetteRouge = dlg.SP[2]->palette().color(QPalette::Window) == CouleurVersQColor(clRed);
        Capturer(QStringLiteral("police_symbole_dialogue"), &d);
        Clic(dlg.BitBtn1);
    });
    Exterieur().Scripts.push_back([](QDialog& d) {
        auto& boite = dynamic_cast<TDialMessageCB_YesNo&>(d);
        EXPECT_EQ(boite.Lab1->text(), u"Pour avoir le symbole Ohm, il faut utiliser la police ferolane.");
        Clic(boite.Button1);
    });
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB603")));
    TZone(*c).Clic(BordR1);
    ASSERT_TRUE(Exterieur().Scripts.empty()) << Exterieur().Dialogues.join(u' ').toStdString();
    Touche(Qt::Key_Escape);
    ASSERT_EQ(r1->Champ[2].Text, valeur + QChar(0x00A3));
    ASSERT_EQ(r1->Champ[2].Police.Nom, u"Arial ferolane");

    // The dialog drew the value in the font itself and described the font
    // instead of calling it missing.
    EXPECT_EQ(familleEdit, u"Arial ferolane");
    EXPECT_FALSE(etiquette.contains(QStringLiteral("Police non installée"))) << etiquette.toStdString();
    EXPECT_TRUE(etiquette.startsWith(QStringLiteral("Arial ferolane, 8 mm"))) << etiquette.toStdString();
    EXPECT_FALSE(etiquetteRouge);

    // The sheet: the value + U+00A3 is drawn as the value + the Greek capital
    // Omega in the same font, and not as the pound sign of Arial's twin.
    const QImage ohm = Vue(*c);
    Capturer(QStringLiteral("police_symbole_feuille"));
    QString pdfOhm;
    const QImage pageOhm = Pdf(QStringLiteral("ohm"), pdfOhm);
    r1->Champ[2].Text = valeur + QChar(0x03A9);
    EXPECT_TRUE(Vue(*c) == ohm) << "U+00A3 is not drawn as U+03A9";
    QString pdfOmega;
    const QImage pageOmega = Pdf(QStringLiteral("omega"), pdfOmega);
    r1->Champ[2].Text = valeur + QChar(0x00A3);
    r1->Champ[2].Police.Nom = QStringLiteral("Liberation Sans");
    EXPECT_FALSE(Vue(*c) == ohm) << "the value was not drawn in the symbol font";

    // The PDF carries the symbol font, and its page shows what the sheet
    // shows: the same picture as with U+03A9.
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
        ADD_FAILURE() << "pdffonts is missing (scripts/install-deps.sh installs it): the PDF's fonts were not read";
    } else {
        const QByteArray polices = Sortie(QStringLiteral("pdffonts"), {pdfOhm});
        EXPECT_TRUE(polices.contains("ArialFerolane")) << polices.constData();
    }
    if (!pageOhm.isNull() && !pageOmega.isNull()) {
        EXPECT_TRUE(pageOhm == pageOmega) << "the PDF does not draw U+00A3 as U+03A9";
        if (const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE"); !dossier.isEmpty()) {
            EXPECT_TRUE(pageOhm.save(dossier + QStringLiteral("/e2e_police_symbole_pdf.png")));
        }
    }
    // Copied or searched in a PDF viewer, the value reads as the page shows
    // it, whichever character drew the sign; the text in Arial keeps its
    // pound sign.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing (scripts/install-deps.sh installs it): the PDF's text was not read";
    } else {
        for (const QString& pdf : {pdfOhm, pdfOmega}) {
            const QString texte = QString::fromUtf8(Sortie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
            EXPECT_TRUE(texte.contains(valeur + QChar(0x03A9))) << texte.toStdString();
            EXPECT_FALSE(texte.contains(valeur + QChar(0x00A3))) << texte.toStdString();
            EXPECT_TRUE(texte.contains(QStringLiteral("Prix \u00A35"))) << texte.toStdString();
        }
    }

    // The clipboard's SVG picture ("Copier Tout") goes to other programs,
    // which lack the symbol font: it carries the sign the font draws, the
    // document keeps its character.
    r1->Champ[2].Police.Nom = QStringLiteral("Arial ferolane");
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M64")));
    const QMimeData* presse = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(presse, nullptr);
    const QString svg = QString::fromUtf8(presse->data(QStringLiteral("image/svg+xml")));
    // (The SVG may write the sign as a text of its own, after the value's
    // Latin letters.)
    EXPECT_TRUE(svg.contains(valeur) && svg.contains(QChar(0x03A9))) << svg.toStdString();
    // The only pound sign left is the price's, in Arial.
    EXPECT_EQ(svg.count(QChar(0x00A3)), 1) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral("Prix \u00A35"))) << svg.toStdString();
    EXPECT_EQ(r1->Champ[2].Text, valeur + QChar(0x00A3));

    // The symbol tool window lists the symbols in the symbol font too.
    ASSERT_NE(Fenetre().ToolSym, nullptr);
    EXPECT_EQ(QFontInfo(Fenetre().ToolSym->LBToolSym->font()).family(), u"Arial ferolane");
}

}  // namespace
