#include "dialogs/dlg114.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg115.h"
#include "dialogs/dlg134.h"
#include "dialogs/imprimante.h"
#include "dialogs/imprimanteessai.h"
#include "foundation/dossiers.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/sauverimage.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "model/canvasenregistreur.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/paramcanvas.h"
#include "model/texte.h"
#include "schematic/dessinsymbole.h"
#include "schematic/listesschema.h"
#include "schematic/symbole.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

/// What a command-line tool of the PDF reader prints.
QString SortieOutil(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString ChampPdfinfo(const QString& fichier, const QString& champ)
{
    const QString info = SortieOutil(QStringLiteral("pdfinfo"), {fichier});
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(champ), QRegularExpression::MultilineOption);
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString TextePdf(const QString& fichier)
{
    return SortieOutil(QStringLiteral("pdftotext"), {fichier, QStringLiteral("-")});
}

/// A click near the left end of a button: a check box or radio button wider
/// than its caption takes clicks on its caption and box only.
void Clic(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(10, b->width() / 2), b->height() / 2));
}

/// Whether a PDF's page is A4 (Qt writes its sizes in whole points).
bool PageA4(const QString& fichier)
{
    const QRegularExpression re(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(ChampPdfinfo(fichier, QStringLiteral("Page size")));
    return m.hasMatch() && std::abs(m.captured(1).toDouble() - 595.28) < 0.5
           && std::abs(m.captured(2).toDouble() - 841.89) < 0.5;
}

/// Types a number into a number entry as the user does.
void Saisir(TSaisieNombre* s, const QString& texte)
{
    s->E->selectAll();
    QTest::keyClicks(s->E, texte);
}

}  // namespace

/// A real editor window on a document written for the test, a printer whose
/// jobs write PDF files, and the print command bound to the real dialog.
class Impression : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        ASSERT_TRUE(Travaux.isValid());
        Essai.Dossier = Travaux.path();
        InstallerDialogueImprimer();
    }

    /// A sheet with a symbol named ASymbole (its name shown) and a text.
    static void AjouterFeuille(TSchema& s, const QString& ANom, const QString& ASymbole, TDimFormat AFormat = ftA4)
    {
        TFolio* f = essai::AjouterFolio(s, ANom);
        f->DimFormat = AFormat;
        f->AffecterDimPage();
        f->CalculerDimTravail();
        f->CalculerCadreRepere();
        const int folio = s.ListFo.Count() - 1;
        TSymbole* sym = essai::AjouterSymbole(s, folio, TPoint(5000, 5000), ASymbole);
        sym->Champ[1].Visible = true;
        sym->Champ[1].Pos = TPoint(5400, 4500);
        essai::AjouterTexte(s, folio, TPoint(3000, 3000), QStringLiteral("Texte") + ANom);
    }

    /// Writes the document and opens it in an editor window.
    std::unique_ptr<TChild> Ouvrir(TSchema& s)
    {
        const QString chemin = Chemin(QStringLiteral("essai.dv5"));
        s.FileName = chemin;
        s.EcrireFichier();
        return Creer(3, chemin);
    }

    /// The print command of the window with the dialog driven by AScript; a
    /// sheet selection dialog met on the way takes the sheets of ASelection.
    void Imprimer(TChild& c, const std::function<void(TDlg114&)>& AScript, QList<int> ASelection = {},
                  const std::function<void(TDlg134&)>& AApercu = {})
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* a = dynamic_cast<TDlg134*>(&d)) {
                ++NbApercus;
                if (AApercu)
                    AApercu(*a);
                return;
            }
            if (auto* s = dynamic_cast<TDlg115*>(&d)) {
                for (int i = 0; i < s->CLB->count(); ++i)
                    s->CLB->SetChecked(i, ASelection.contains(i));
                Clic(s->BitBtn1);
                return;
            }
            auto& dlg = dynamic_cast<TDlg114&>(d);
            AScript(dlg);
            Clic(dlg.BitBtn2);
        });
        c.Btn_Print();
        EXPECT_GE(executeur.NbDialogues, 1);
    }

    int NbApercus = 0;
    QTemporaryDir Travaux;
    TImprimanteEssai Essai;
    TGardeImprimante GardeImprimante{Essai};
};

// Qt's print dialog proposes its print to a PDF file in the working folder
// when that lies in the home (the source tree after ./run.sh): the documents
// folder stands in for it; on an account without one, started from its
// home, the schematics folder, as for a new document's files (the home would
// be the working folder). A printer that has its file keeps it.
TEST_F(Impression, LeFichierProposeParLeDialogueDImpressionNEstPasDansLeDossierDeTravail)
{
    QTemporaryDir maison;
    ASSERT_TRUE(maison.isValid());
    const QByteArray ancienneMaison = qgetenv("HOME");
    const QString ancienDossier = QDir::currentPath();
    const QString sources = maison.path() + QStringLiteral("/sources");
    const QString schemas = maison.path() + QStringLiteral("/donnees/dv-schema/");
    ASSERT_TRUE(QDir().mkpath(sources));
    ASSERT_TRUE(QDir().mkpath(schemas));
    OptionDossier.DV_RepSch = schemas;
    qputenv("HOME", QFile::encodeName(maison.path()));
    const auto remettre = qScopeGuard([&] {
        QDir::setCurrent(ancienDossier);
        qputenv("HOME", ancienneMaison);
    });

    struct TCas
    {
        const char* Nom;
        QString Travail;
        bool AvecDocuments;
        QString Attendu;
    };
    const QString documents = Dossiers.Special(dsDocuments);
    ASSERT_TRUE(QDir().mkpath(documents));
    for (const TCas& cas : {TCas{"dossier de la maison", sources, true, documents},
                            TCas{"maison sans documents", maison.path(), false, schemas}}) {
        SCOPED_TRACE(cas.Nom);
        TGardeService<QString(int)> resolveur(ServiceResolveurDossierSpecial(), [&](int csidl) {
            return csidl == dsDocuments && !cas.AvecDocuments ? maison.path() + QStringLiteral("/Documents")
                                                              : Dossiers.Special(csidl);
        });
        QDir::setCurrent(cas.Travail);
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Journal"));
        ASSERT_TRUE(printer.outputFileName().isEmpty());
        QPrintDialog dlg(&printer);
        auto* champ = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(champ, nullptr);
        const QString propose = champ->text();
        ASSERT_TRUE(propose.startsWith(cas.Travail + u'/')) << propose.toStdString();
        ProposerFichierHorsDossierCourant(dlg);
        EXPECT_EQ(champ->text(), cas.Attendu + propose.mid(cas.Travail.size() + 1));
    }

    QDir::setCurrent(sources);
    QPrinter choisi(QPrinter::HighResolution);
    choisi.setOutputFileName(sources + QStringLiteral("/choisi.pdf"));
    QPrintDialog garde(&choisi);
    ProposerFichierHorsDossierCourant(garde);
    EXPECT_EQ(garde.findChild<QLineEdit*>(QStringLiteral("filename"))->text(), sources + QStringLiteral("/choisi.pdf"));
}

// Three copies of sheets 1 and 3: six jobs, every sheet of a copy before the
// next copy, each titled with its sheet's name; an A4 sheet at 1:1 fills an
// A4 page and shows its symbol's name.
TEST_F(Impression, CopiesEtFeuilles)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Alimentation"), QStringLiteral("R1"));
    AjouterFeuille(s, QStringLiteral("Commande"), QStringLiteral("R2"));
    AjouterFeuille(s, QStringLiteral("Puissance"), QStringLiteral("R3"));
    auto c = Ouvrir(s);
    Imprimer(*c,
             [](TDlg114& dlg) {
                 EXPECT_TRUE(dlg.BtnPrint->isEnabled());
                 Clic(dlg.Feuilles->Btn120);
                 EXPECT_EQ(dlg.Feuilles->Label120->text(), u"( 1, 3. )");
                 Saisir(dlg.SNNbCopie, QStringLiteral("3"));
                 Clic(dlg.BtnPrint);
             },
             {0, 2});
    const QStringList attendus{"Alimentation", "Puissance", "Alimentation", "Puissance", "Alimentation", "Puissance"};
    EXPECT_EQ(Essai.Travaux, attendus);
    ASSERT_EQ(Essai.Fichiers.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ChampPdfinfo(Essai.Fichiers[i], QStringLiteral("Title")), attendus[i]);
        EXPECT_EQ(ChampPdfinfo(Essai.Fichiers[i], QStringLiteral("Pages")), u"1");
    }
    EXPECT_TRUE(PageA4(Essai.Fichiers[0]))
        << ChampPdfinfo(Essai.Fichiers[0], QStringLiteral("Page size")).toStdString();
    const QString texte1 = TextePdf(Essai.Fichiers[0]);
    EXPECT_TRUE(texte1.contains(u"R1")) << texte1.toStdString();
    EXPECT_TRUE(texte1.contains(u"TexteAlimentation")) << texte1.toStdString();
    EXPECT_FALSE(texte1.contains(u"R3"));
    EXPECT_TRUE(TextePdf(Essai.Fichiers[1]).contains(u"R3"));
    // The printer's own copy count stays 1: copies are jobs.
    EXPECT_EQ(Essai.Copies(), 1);
}

// The sheets chosen under "Certaines feuilles" outlive a look at the visible
// sheet and at every sheet: sheets 1 and 3 are printed.
TEST_F(Impression, LesFeuillesChoisiesRestentApresLaFeuilleVisible)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Alimentation"), QStringLiteral("R1"));
    AjouterFeuille(s, QStringLiteral("Commande"), QStringLiteral("R2"));
    AjouterFeuille(s, QStringLiteral("Puissance"), QStringLiteral("R3"));
    auto c = Ouvrir(s);
    Imprimer(*c,
             [](TDlg114& dlg) {
                 Clic(dlg.Feuilles->Btn120);
                 Clic(dlg.Feuilles->RB100);
                 Clic(dlg.Feuilles->RB110);
                 Clic(dlg.Feuilles->RB120);
                 EXPECT_EQ(dlg.Feuilles->Label120->text(), u"( 1, 3. )");
                 Clic(dlg.BtnPrint);
             },
             {0, 2});
    EXPECT_EQ(Essai.Travaux, (QStringList{"Alimentation", "Puissance"}));
}

// Unticking "Symbole" leaves the symbols out of the print, texts stay.
TEST_F(Impression, SansSymboles)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Alimentation"), QStringLiteral("R1"));
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) {
        Clic(dlg.CB_Sym);
        Clic(dlg.BtnPrint);
    });
    ASSERT_EQ(Essai.Fichiers.size(), 1);
    const QString texte = TextePdf(Essai.Fichiers[0]);
    EXPECT_FALSE(texte.contains(u"R1")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"TexteAlimentation")) << texte.toStdString();
}

// Fit mode puts the working area of an A3 sheet on the A4 paper: a symbol near
// its far corner lands inside the page; at 1:1 it falls off it.
TEST_F(Impression, AdapterA3SurA4)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Grande"), QStringLiteral("R1"), ftA3);
    const TFolio& f = *s.ListFo.Folio(0);
    TSymbole* loin = essai::AjouterSymbole(s, 0, TPoint(f.DimPage.X - 2500, f.DimPage.Y - 2500), QStringLiteral("R9"));
    loin->Champ[1].Visible = true;
    loin->Champ[1].Pos = TPoint(f.DimPage.X - 2000, f.DimPage.Y - 3000);
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) {
        Clic(dlg.RB5);
        Clic(dlg.BtnPrint);
        Clic(dlg.RB4);
        Clic(dlg.BtnPrint);
    });
    ASSERT_EQ(Essai.Fichiers.size(), 2);
    EXPECT_TRUE(PageA4(Essai.Fichiers[0]));
    // Where the word lies on the page (points).
    const auto boite = [](const QString& fichier) {
        const QString html = SortieOutil(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), fichier, QStringLiteral("-")});
        const QRegularExpression re(QStringLiteral("xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">R9<"));
        const auto m = re.match(html);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
    };
    const QPointF ajuste = boite(Essai.Fichiers[0]);
    EXPECT_GT(ajuste.x(), 400);
    EXPECT_LT(ajuste.x(), 595.28);
    EXPECT_GT(ajuste.y(), 600);
    EXPECT_LT(ajuste.y(), 841.89);
    const QPointF unPourUn = boite(Essai.Fichiers[1]);
    EXPECT_TRUE(unPourUn.x() < 0 || unPourUn.x() > 595.28 || unPourUn.y() > 841.89) << unPourUn.x();
}

// Without a printer printing and fit mode are disabled (PDF stays) and the pane says
// why; closing the dialog prints nothing.
TEST_F(Impression, SansImprimante)
{
    Essai.Liste.clear();
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Alimentation"), QStringLiteral("R1"));
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) {
        EXPECT_FALSE(dlg.BtnPrint->isEnabled());
        EXPECT_FALSE(dlg.RB5->isEnabled());
        EXPECT_EQ(dlg.LAv->text(), u"( Aucune imprimante connectée )");
        EXPECT_EQ(dlg.windowTitle(), u"Imprimer le schéma ( Aucune imprimante connectée )");
        EXPECT_TRUE(dlg.BtnPDF->isEnabled());  // PDF needs no printer
        // The page setup works without a printer (no check against it).
        EXPECT_TRUE(dlg.Btn2->isEnabled());
    });
    EXPECT_TRUE(Essai.Travaux.isEmpty());
}

// "Configurer" runs the printer's setup and turns to fit mode;
// "Informations" shows the description with one "&"; a number of copies out
// of range is refused with a warning and prints nothing.
TEST_F(Impression, BoutonsDeConfiguration)
{
    Essai.Reglages = 0;
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Alimentation"), QStringLiteral("R1"));
    auto c = Ouvrir(s);
    Imprimer(*c, [this](TDlg114& dlg) {
        Clic(dlg.Btn4);
        EXPECT_EQ(Essai.NbConfigurations, 1);
        EXPECT_TRUE(dlg.RB5->isChecked());
        Clic(dlg.BitBtn4);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_TRUE(Messages.Messages[0].Texte.contains(u"\rImprimante Noir & Blanc\r"));
        EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);
        Saisir(dlg.SNNbCopie, QStringLiteral("0"));
        Clic(dlg.BtnPrint);
        EXPECT_EQ(Messages.Messages.size(), 2u);
    });
    EXPECT_TRUE(Essai.Travaux.isEmpty());
}

// A one-sheet document: the set choices are disabled, and "Toutes les
// feuilles" kept from a document of three sheets comes back as the visible
// sheet.
TEST_F(Impression, UneSeuleFeuille)
{
    {
        TSchema s;
        for (const char* nom : {"A", "B", "C"})
            AjouterFeuille(s, QString::fromLatin1(nom), QStringLiteral("R1"));
        auto c = Ouvrir(s);
        Imprimer(*c, [](TDlg114& dlg) {
            EXPECT_EQ(dlg.Feuilles->RB110->text(), u"Toutes les feuilles ( 3 )");
            Clic(dlg.Feuilles->RB110);
            EXPECT_EQ(NbFolioDansSet(dlg.SetFolioUsed()), 3);
            EXPECT_TRUE(dlg.SB2->isEnabled());
        });
    }
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Seule"), QStringLiteral("R1"));
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) {
        EXPECT_TRUE(dlg.Feuilles->RB100->isChecked());
        EXPECT_FALSE(dlg.Feuilles->RB110->isEnabled());
        EXPECT_FALSE(dlg.Feuilles->RB120->isEnabled());
        EXPECT_FALSE(dlg.Feuilles->Btn120->isEnabled());
        EXPECT_EQ(NbFolioDansSet(dlg.SetFolioUsed()), 1);
        EXPECT_FALSE(dlg.SB1->isEnabled());
        EXPECT_EQ(dlg.Label6->text(), u"Feuille 1");
    });
}

// An A3 sheet on A4 paper at 1:1: the pane draws the paper's outline in red
// and warns "Page trop petite"; in fit mode the warning goes.
TEST_F(Impression, PaneauPageTropPetite)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Grande"), QStringLiteral("R1"), ftA3);
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) {
        EXPECT_TRUE(dlg.LAv->isVisible());
        EXPECT_EQ(dlg.LAv->text(), u"Page trop petite");
        // The paper's right edge: red pixels on the middle row of the page.
        const QImage& image = dlg.SBP->Image();
        const QSize page = TaillePageApercu(dlg.PageApercu(), image.size());
        const int bord = qRound(21000.0 * page.width() / dlg.PageApercu().X);
        int rouges = 0;
        for (int x = bord - 2; x <= bord + 2; ++x)
            rouges += image.pixelColor(x, page.height() / 2) == QColor(255, 0, 0);
        EXPECT_GE(rouges, 1);
        Clic(dlg.RB5);
        EXPECT_FALSE(dlg.LAv->isVisible());
    });
}

// The sheet's margins narrower than the printer's: both warnings together.
TEST_F(Impression, PaneauMargesTropPetites)
{
    TSchema s;
    AjouterFeuille(s, QStringLiteral("Grande"), QStringLiteral("R1"), ftA3);
    TFolio& f = *s.ListFo.Folio(0);
    f.MargeG = f.MargeD = f.MargeH = f.MargeB = 100;
    auto c = Ouvrir(s);
    Imprimer(*c, [](TDlg114& dlg) { EXPECT_EQ(dlg.LAv->text(), u"Page + marges trop petites"); });
}

// The paint order on the recording canvas: a vertical text before drawings,
// a horizontal one after; a symbol's fields before the texts, its body after.
TEST_F(Impression, OrdreDePeinture)
{
    TSchema s;
    essai::AjouterFolio(s, QStringLiteral("Ordre"));
    TSymbole* sym = essai::AjouterSymbole(s, 0, TPoint(5000, 5000), QStringLiteral("R1"));
    sym->Champ[1].Visible = true;
    sym->Champ[1].Pos = TPoint(5400, 4500);
    TTexte* v = essai::AjouterTexte(s, 0, TPoint(5000, 5000), QStringLiteral("Vertical"));
    v->Police.Angle = 90;
    essai::AjouterTexte(s, 0, TPoint(5000, 5000), QStringLiteral("Horizontal"));
    essai::Ajouter(s.ListDst,
                   std::make_unique<TDessinDsT>(0, dst_rect, TPoint(4000, 4000), TPoint(7000, 7000), TTraitStyle{}));
    DebuterPasseDessin(ParamCanvasImpression(10, 0, 0, ngColor, Options.Impression, 0, Options.Jonction.Impression));
    TRecordListSch r;
    s.GarderSelonFolio(r, 0);
    TCanvasEnregistreur canvas;
    DessinerFolioImpression(canvas, *s.ListFo.Folio(0), r, TSelectionImpression{});
    const auto& appels = canvas.Appels();
    const auto indice = [&](auto predicat) {
        const auto it = std::find_if(appels.begin(), appels.end(), predicat);
        return it == appels.end() ? -1 : int(it - appels.begin());
    };
    const auto texte = [&](const QString& t) {
        return indice(
            [&](const TAppelCanvas& a) { return (a.Genre == gaTexte || a.Genre == gaTexteVertical) && a.Texte == t; });
    };
    const int rectangle = indice(
        [](const TAppelCanvas& a) { return a.Genre == gaRectangle && a.Rect.HautGauche() == TPoint(400, 400); });
    // The symbol's body: its pins' lines.
    const int corps = indice([](const TAppelCanvas& a) { return a.Genre == gaLigne && a.Points[0].X >= 500; });
    ASSERT_GE(texte(u"Vertical"_qs), 0);
    ASSERT_GE(rectangle, 0);
    ASSERT_GE(corps, 0);
    EXPECT_LT(texte(u"R1"_qs), texte(u"Vertical"_qs));
    EXPECT_LT(texte(u"Vertical"_qs), rectangle);
    EXPECT_LT(rectangle, texte(u"Horizontal"_qs));
    EXPECT_LT(texte(u"Horizontal"_qs), corps);

    // Nothing of a kind whose box is clear.
    canvas.Vider();
    TSelectionImpression sans;
    sans.Symbole = sans.Texte = sans.Dessin = false;
    DessinerFolioImpression(canvas, *s.ListFo.Folio(0), r, sans);
    EXPECT_EQ(texte(u"R1"_qs), -1);
    EXPECT_EQ(texte(u"Horizontal"_qs), -1);
}

// Grouping the objects of a run by sheet gives each sheet what the per-sheet
// extraction gives, in the same order.
TEST_F(Impression, GroupesParFeuille)
{
    TSchema s;
    for (int i = 0; i < 3; ++i) {
        essai::AjouterFolio(s, QStringLiteral("F%1").arg(i));
        essai::RemplirFolio(s, i);
    }
    essai::RemplirFolio(s, 1);
    TSetFolio set;
    AjouterFolioAuSet(0, set);
    AjouterFolioAuSet(1, set);
    TFeuillesGroupees groupes;
    groupes.Grouper(s, set);
    for (int folio = 0; folio < 3; ++folio) {
        TRecordListSch r;
        s.GarderSelonFolio(r, folio);
        PourChaqueListeSurFeuille([&](const auto& d) {
            const auto& attendu = d.Dans(r).Elements();
            const auto& groupe = d.Dans(groupes.Feuille(folio)).Elements();
            if (folio < 2)
                EXPECT_EQ(groupe, attendu) << folio;
            else
                EXPECT_TRUE(groupe.empty());
        });
    }
}

// ---- the full-window preview ----

/// A document of three sheets, all of them in the run, the first shown.
class Apercu : public Impression
{
protected:
    std::unique_ptr<TChild> TroisFeuilles()
    {
        for (const char* nom : {"Alimentation", "Commande", "Puissance"})
            AjouterFeuille(S, QString::fromLatin1(nom), QStringLiteral("R1"));
        return Ouvrir(S);
    }
    /// A key pressed where the focus is, as the user presses it.
    static void Touche(TDlg134& a, Qt::Key k)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), &a);
        QTest::keyClick(focus, k);
    }
    TSchema S;
};

// Page Up on the first sheet keeps it and shows the notice until the timer
// fires; Page Down moves on; Escape closes.
TEST_F(Apercu, PagesEtNotice)
{
    auto c = TroisFeuilles();
    Imprimer(
        *c,
        [](TDlg114& dlg) {
            Clic(dlg.Feuilles->RB110);
            Clic(dlg.SpeedButton1);
        },
        {},
        [](TDlg134& a) {
            auto& dlg = dynamic_cast<TDlg114&>(*a.parentWidget());
            EXPECT_EQ(a.windowTitle(), u"Aperçu avant impression: Feuille 1/3 : Feuille 1 - Alimentation");
            Touche(a, Qt::Key_PageUp);
            EXPECT_EQ(dlg.FolioActif, 0);
            EXPECT_TRUE(a.PanInfo->isVisible());
            EXPECT_EQ(a.Label1->text(), u"Pas de feuille précédente:");
            EXPECT_EQ(a.Label2->text(), u"La première feuille à imprimer est affichée.");
            EXPECT_TRUE(a.Timer->isActive());
            a.TimerTimer();
            EXPECT_FALSE(a.PanInfo->isVisible());
            Touche(a, Qt::Key_PageDown);
            Touche(a, Qt::Key_Right);
            EXPECT_EQ(dlg.FolioActif, 2);
            EXPECT_FALSE(a.PanInfo->isVisible());
            EXPECT_TRUE(a.windowTitle().startsWith(u"Aperçu avant impression: Feuille 3/3"));
            Touche(a, Qt::Key_Down);
            EXPECT_EQ(dlg.FolioActif, 1);
            // The surface shows the page: white paper on silver.
            EXPECT_EQ(a.SBP->Image().pixelColor(a.SBP->Image().width() - 1, 0), QColor(0xC0, 0xC0, 0xC0));
            EXPECT_EQ(a.SBP->Image().pixelColor(20, a.SBP->Image().height() / 2), QColor(Qt::white));
            Touche(a, Qt::Key_Escape);
            EXPECT_EQ(a.result(), QDialog::Rejected);
            EXPECT_FALSE(a.isVisible());
        });
    EXPECT_EQ(NbApercus, 1);
}

// A run of one sheet: both directions show their notice; a left click on the
// surface closes the preview.
TEST_F(Apercu, UneFeuilleEtClic)
{
    auto c = TroisFeuilles();
    Imprimer(
        *c, [](TDlg114& dlg) { QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton); }, {},
        [](TDlg134& a) {
            Touche(a, Qt::Key_PageDown);
            EXPECT_EQ(a.Label1->text(), u"Pas de feuille suivante:");
            EXPECT_EQ(a.Label2->text(), u"La dernière feuille à imprimer est affichée.");
            Touche(a, Qt::Key_Up);
            EXPECT_TRUE(a.PanInfo->isVisible());
            Touche(a, Qt::Key_PageUp);
            EXPECT_EQ(a.Label1->text(), u"Pas de feuille précédente:");
            QTest::mouseClick(a.SBP->viewport(), Qt::LeftButton);
            EXPECT_FALSE(a.isVisible());
        });
    EXPECT_EQ(NbApercus, 1);
}

// "Sauver l'image sous..." writes what the surface shows as a PNG file; the
// colour warning shows for a black and white printer asked for colours.
TEST_F(Apercu, SauverImageEtAvertissement)
{
    Essai.Reglages = 0;
    auto c = TroisFeuilles();
    const QString fichier = Chemin(QStringLiteral("apercu.png"));
    QString propose;
    TGardeService<QString(QWidget*, const QString&, const QString&)> choix(ServiceChoixFichierImage(),
                                                                           [&](QWidget*, const QString&,
                                                                               const QString& nom) {
                                                                               propose = nom;
                                                                               return fichier;
                                                                           });
    TGardeService<QAction*(QMenu&, const QPoint&)> menu(ServiceExecuteurMenu(), [](QMenu& m, const QPoint&) {
        return m.findChild<QAction*>(QStringLiteral("Sauverlimagesous1"));
    });
    Imprimer(
        *c,
        [](TDlg114& dlg) {
            Clic(dlg.RB7);
            Clic(dlg.SpeedButton1);
        },
        {},
        [&](TDlg134& a) {
            EXPECT_TRUE(a.PanInfoNB->isVisible());
            EXPECT_EQ(a.LabInfoNB->text(), u"Essai: Impression couleur demandée, mais imprimante Noir & Blanc");
            Clic(a.CBShow);
            EXPECT_FALSE(a.PanInfoNB->isVisible());
            QTest::mouseClick(a.SBP->viewport(), Qt::RightButton);
            EXPECT_TRUE(a.isVisible());
            const QImage image(fichier);
            EXPECT_EQ(image.size(), a.SBP->viewport()->size());
        });
    EXPECT_EQ(propose, u"Aperçu avant impression");
    EXPECT_TRUE(QFileInfo::exists(fichier));
}

// Pictures for a person to look at: the dialog, the full-window preview, an
// A3 sheet on A4 paper in the pane, and the printed PDF of a crowded sheet.
// Written only when DRAVOLIN_CAPTURE names a folder (run under xvfb-run -a -s
// "-screen 0 1600x1000x24").
TEST_F(Impression, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const QString doc = Chemin(QStringLiteral("bureau.dv5"));
    EcrireDocument(doc, 2);
    auto c = Creer(3, doc);
    Imprimer(
        *c,
        [&](TDlg114& dlg) {
            Clic(dlg.RB7);
            QApplication::processEvents();
            EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/imprimer_dialogue.png")));
            for (int page : {2, 3}) {
                dlg.PC->SelectionnerTabSheet(page);
                QApplication::processEvents();
                EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/imprimer_page%1.png").arg(page)));
            }
            dlg.PC->SelectionnerTabSheet(1);
            Clic(dlg.Feuilles->RB110);
            Clic(dlg.SpeedButton1);
            Clic(dlg.BtnPrint);
        },
        {},
        [&](TDlg134& a) {
            a.resize(1400, 900);
            QApplication::processEvents();
            QTest::keyClick(&a, Qt::Key_PageUp);
            QApplication::processEvents();
            EXPECT_TRUE(a.grab().save(dossier + QStringLiteral("/imprimer_apercu.png")));
        });
    for (int i = 0; i < Essai.Fichiers.size(); ++i)
        QFile::copy(Essai.Fichiers[i], dossier + QStringLiteral("/imprimer_feuille%1.pdf").arg(i + 1));

    TSchema s;
    AjouterFeuille(s, QStringLiteral("Grande"), QStringLiteral("R1"), ftA3);
    auto grande = Ouvrir(s);
    Imprimer(*grande, [&](TDlg114& dlg) {
        Clic(dlg.RB7);
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/imprimer_a3_sur_a4.png")));
    });
}
