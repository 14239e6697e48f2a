/*
 * Tests for the footprint chooser TDlg120 and the standalone DessinerComposant drawing routine. Qt
 * Test mouse and key events drive the chooser through name lookup, folder browsing,
 * pin-against-pad checks reported in the journal, preview painting, saved dialog state and the
 * single shared instance. The fixture builds a temporary tree of footprint files with
 * TComposant::EcrireFichier, adds one malformed file, and points the three option folders at it.
 * Painting is checked through TCanvasEnregistreur, which records drawing calls by kind, so counts,
 * colours and points can be compared without reading pixels.
 */
#include "dialogs/dessincomposant.h"
#include "dialogs/dlg120.h"

#include "foundation/ansi.h"
#include "foundation/dossiers.h"
#include "foundation/journal.h"
#include "foundation/ui/etatdialogue.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/canvasenregistreur.h"
#include "model/contour.h"
#include "model/paramcanvas.h"
#include "schematic/broche.h"
#include "schematic/composant.h"
#include "schematic/symbole.h"

#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include "foundation_ui/executeurscripte.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pad fill colours the drawing tests expect for a copper-only land, a component-side land, and a
// pad whose two lands are the same.
const TColor Cuivre = 0x008000;
const TColor Composant = 0x0000FF;
const TColor FaceIdem = 0xFF0000;

/// A footprint of `n` through-hole pads numbered 1 to n in two rows (2.54 mm
/// apart, rows 7.62 mm apart), framed by four outline segments.
void Remplir(TComposant& c, int n, const QString& nom, TFace face = fCuCo)
{
    // With 254 for 2.54 mm, both lands are round and 1.6 mm across, and the hole is 0.8 mm.
    const TDimPastille rond{160, 160, fRonde};
    const TDimPastille trou{80, 80, fRonde};
    // Through-hole and mixed placements put each pad on both sides; any other face puts it on that
    // face alone.
    const TSetFace faces = face == fCuCo || face == fMixte ? TSetFace{fCu, fCo} : TSetFace{face};
    for (int i = 0; i < n; ++i) {
        // The first half runs left to right on the upper row and the second half comes back right
        // to left on the lower row. For n = 8, pads 1 to 4 get rang 0 to 3 at y 1524, and pads 5
        // to 8 get rang 3 to 0 at y 762, so pad 5 sits under pad 4.
        const int rang = i < n / 2 ? i : n - 1 - i;
        const TPoint pos(762 + rang * 254, i < n / 2 ? 1524 : 762);
        c.LPa.Add(new TPastille(pos, i + 1, 0, srNone, QString(), TGenreBroche::simpl, faces, true, rond, rond, trou,
                                gNone, 0));
    }
    // The frame runs 200 units outside the outer pad columns. For n = 8: 762 + 3 × 254 + 200 =
    // 1724, and the left edge is 762 − 200 = 562.
    const int droite = 762 + (n / 2 - 1) * 254 + 200;
    const TPoint coins[] = {{562, 600}, {droite, 600}, {droite, 1686}, {562, 1686}};
    // The modulo joins the fourth corner back to the first, which closes the frame.
    for (int i = 0; i < 4; ++i)
        c.LCo.Add(new TContour(coins[i], coins[(i + 1) % 4], clBlue));
    // The tests read field 1 back as the footprint's name, and the window title shows it followed
    // by field 2, as in "DIP8 / boîtier".
    c.Champ[1].Text = nom;
    c.Champ[2].Text = QStringLiteral("boîtier");
    // The placement face also sets the outline colour, as the DessinerComposant test shows.
    c.Divers.Face = face;
}

// Every footprint file the fixture writes uses the default through-hole placement, so its pads
// carry the same-lands flag and draw in FaceIdem.
void EcrireEmpreinte(const QString& chemin, int n, const QString& nom)
{
    TComposant c;
    Remplir(c, n, nom);
    c.EcrireFichier(chemin);
}

/// A symbol U1 with pins 1 to n.
void Symbole(TSymbole& s, int n)
{
    // The reference "U1" is the name the window title quotes.
    s.Champ[1].Text = QStringLiteral("U1");
    // The pins are named "1" to n, so the pin check can pair them with pad numbers. Their
    // positions are all left at the origin.
    for (int i = 1; i <= n; ++i)
        s.LBr.Add(new TBroche(QString::number(i), TPoint(), TPoint(), TPoint(), TGenreBroche::simpl, gauche, QString(),
                              300, entree, eNone, tNone, prNone));
}

QStringList Textes(const QListWidget* liste)
{
    // Item texts in list order, for comparing whole lists at once.
    QStringList r;
    for (int i = 0; i < liste->count(); ++i)
        r << liste->item(i)->text();
    return r;
}

void Cliquer(QListWidget* liste, const QString& texte)
{
    // Exactly one item must match. Otherwise the ASSERT fails the test, but it returns only from
    // this helper.
    const QList<QListWidgetItem*> items = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texte.toStdString();
    // The list is scrolled first so that the item's visual rectangle lies inside the viewport and
    // the click reaches it.
    liste->scrollToItem(items[0]);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(items[0]).center());
}

void Cocher(QAbstractButton* b)
{
    // The click lands 6 pixels from the left at mid-height, near the indicator of a check or radio
    // button, as a user's click would.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

/// The journal lines that hold a text.
int LignesJournal(const QString& texte)
{
    // Lines are counted, not occurrences, so a line that holds the text twice counts once.
    int n = 0;
    for (const QString& l : Journal.HTML)
        if (l.contains(texte))
            ++n;
    return n;
}

/// Three footprint folders in a temporary tree:
///   1: CMS/{SO8, BAD}, CMS2/{SO8, SO14}, DIL/{DIP14, dip8 in "dip8.CPS"}, .cache/
///   2 (its path holds "CMS" before its end): CMS/QFN
///   3: missing.
class ChoixEmpreinte : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
        // The journal is set up before any dialog in the test writes to it.
        Journal.Initialiser();
        // Both roots end with a slash, because the tests build expected paths by appending "CMS/…"
        // to them.
        const QString t = Temp.path() + u'/';
        Racine1 = t + QStringLiteral("empreintes/");
        // The folder name holds "CMS" before the subfolder of the same name, which the "CMS/QFN"
        // lookup case checks.
        Racine2 = t + QStringLiteral("lib_CMS_2/");
        // ".cache" starts with a dot, and the browsing test expects it to be left out of the
        // folder list.
        for (const char* d :
             {"empreintes/CMS", "empreintes/CMS2", "empreintes/DIL", "empreintes/.cache", "lib_CMS_2/CMS"})
            ASSERT_TRUE(QDir().mkpath(t + QString::fromUtf8(d)));
        EcrireEmpreinte(Racine1 + QStringLiteral("CMS/SO8.cps"), 8, QStringLiteral("SO8"));
        EcrireEmpreinte(Racine1 + QStringLiteral("CMS2/SO8.cps"), 8, QStringLiteral("SO8 bis"));
        EcrireEmpreinte(Racine1 + QStringLiteral("CMS2/SO14.cps"), 14, QStringLiteral("SO14"));
        EcrireEmpreinte(Racine1 + QStringLiteral("DIL/DIP14.cps"), 14, QStringLiteral("DIP14"));
        // The upper-case extension checks that files are still listed ("dip8") and found
        // ("DIL/DIP8") whatever the case.
        EcrireEmpreinte(Racine1 + QStringLiteral("DIL/dip8.CPS"), 8, QStringLiteral("DIP8"));
        EcrireEmpreinte(Racine2 + QStringLiteral("CMS/QFN.cps"), 16, QStringLiteral("QFN"));
        // A handwritten file: a header, one section, and a third line that is not a number. The
        // tests expect the error to name this path and "ligne 3".
        QFile mauvais(Racine1 + QStringLiteral("CMS/BAD.cps"));
        ASSERT_TRUE(mauvais.open(QIODevice::WriteOnly));
        mauvais.write(EnAnsi(QStringLiteral("<< Composant Melkaris >>\r\n\u00A4#Autre\u00A4\r\n"
                                            "pas·un·nombre·\r\n\u00A4#FIN\u00A4\r\n")));
        mauvais.close();
        // Folder 3 names a path that is never created, so choosing it shows the advice list
        // instead of folders.
        OptionDossier.MK_RepEmp1 = Racine1;
        OptionDossier.MK_RepEmp2 = Racine2;
        OptionDossier.MK_RepEmp3 = t + QStringLiteral("absent/");
    }

    void Ouvrir(TDlg120& dlg)
    {
        // Waiting for the window to be exposed gives the lists real geometry, which the helpers'
        // position-based clicks rely on.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    TDossiersTemporaires Dossiers;
    // QTemporaryDir removes the whole tree when the fixture is destroyed.
    QTemporaryDir Temp;
    QString Racine1;
    QString Racine2;
    // Records the messages shown to the user. The tests expect it to stay empty except for the
    // malformed file.
    TEnregistreurMessages Messages;
};

}  // namespace

TEST_F(ChoixEmpreinte, FindsANameInTheFootprintFolders)
{
    TDlg120 dlg;
    struct Cas
    {
        const char* Nom;
        QString Fichier;
    };
    // Backslash and slash both separate folder from name. Empty names, a trailing or leading
    // separator, and any ".." part give an empty result even when the target exists.
    const Cas cas[] = {
        {"CMS\\SO8", Racine1 + "CMS/SO8.cps"},
        {"CMS/SO8", Racine1 + "CMS/SO8.cps"},
        // A simple name: the first subfolder holding it.
        {"SO8", Racine1 + "CMS/SO8.cps"},
        {"SO14", Racine1 + "CMS2/SO14.cps"},
        // CMS2 is not CMS.
        {"CMS/SO14", QString()},
        // Case differs only: found all the same.
        {"cms\\so8", Racine1 + "CMS/SO8.cps"},
        {"DIL/DIP8", Racine1 + "DIL/dip8.CPS"},
        {"dip14", Racine1 + "DIL/DIP14.cps"},
        // A folder whose own path holds the subfolder's name earlier.
        {"CMS/QFN", Racine2 + "CMS/QFN.cps"},
        {"QFN", Racine2 + "CMS/QFN.cps"},
        {"INCONNU", QString()},
        {"", QString()},
        {"CMS/", QString()},
        {"/SO8", QString()},
        {"../empreintes/CMS/SO8", QString()},
        {"CMS/../CMS/SO8", QString()},
        {"CMS/..\\CMS2\\SO14", QString()},
    };
    // Each case is named in its failure message.
    for (const Cas& c : cas)
        EXPECT_EQ(dlg.ChercherEmpreinte(QString::fromUtf8(c.Nom)), c.Fichier) << c.Nom;
}

TEST_F(ChoixEmpreinte, BrowsingTheFoldersAndChoosingAFile)
{
    TSymbole s;
    Symbole(s, 8);
    TDlg120 dlg;
    dlg.S = &s;
    Ouvrir(dlg);
    // Nothing has been chosen yet, so the title ends right after "U1: ".
    EXPECT_EQ(dlg.windowTitle(), u"Choisir une empreinte pour U1: ");
    EXPECT_EQ(dlg.SB1->toolTip(), Racine1);
    EXPECT_TRUE(dlg.SB1->isChecked());
    EXPECT_FALSE(dlg.BtnOK->isEnabled());
    EXPECT_TRUE(dlg.Panel1->isVisible());
    // The list is sorted and leaves out the dotted ".cache" folder.
    EXPECT_EQ(Textes(dlg.LBDir), QStringList({"CMS", "CMS2", "DIL"}));

    Cliquer(dlg.LBDir, QStringLiteral("DIL"));
    EXPECT_EQ(dlg.DossierFichiers(), Racine1 + "DIL/");
    EXPECT_EQ(Textes(dlg.FLB), QStringList({"DIP14", "dip8"}));

    // Folder 2, then the missing folder 3 and its advice; clicking the advice
    // changes nothing.
    QTest::mouseClick(dlg.SB2, Qt::LeftButton);
    EXPECT_EQ(dlg.DossierActuel(), Racine2);
    EXPECT_EQ(Textes(dlg.LBDir), QStringList({"CMS"}));
    QTest::mouseClick(dlg.SB3, Qt::LeftButton);
    EXPECT_TRUE(dlg.SB3->isChecked());
    EXPECT_EQ(Textes(dlg.LBDir), QStringList({"Vérifier les options:", "- onglet Dossier", "- Dossier principal",
                                              "   des empreintes", "et relancer DRAVOLIN"}));
    Cliquer(dlg.LBDir, QStringLiteral("- onglet Dossier"));
    EXPECT_EQ(Textes(dlg.FLB), QStringList({"DIP14", "dip8"}));

    // A file of the list: the simple name, read and drawn.
    Cliquer(dlg.FLB, QStringLiteral("dip8"));
    EXPECT_EQ(dlg.Empreinte_Sortie, u"dip8");
    EXPECT_EQ(dlg.OldFile(), Racine1 + "DIL/dip8.CPS");
    EXPECT_EQ(dlg.C->Champ[1].Text, u"DIP8");
    EXPECT_TRUE(dlg.BtnOK->isEnabled());
    EXPECT_TRUE(dlg.Panel1->isHidden());
    // Reading the file hides the first panel and adds the footprint's two fields to the title.
    EXPECT_EQ(dlg.windowTitle(), u"Choisir une empreinte pour U1:  DIP8 / boîtier");

    // The compound name, chosen on the preferences page; the keyboard moves
    // through the list as the mouse does.
    dlg.JPP->setCurrentIndex(1);
    Cocher(dlg.RBNom2);
    dlg.JPP->setCurrentIndex(0);
    Cliquer(dlg.FLB, QStringLiteral("DIP14"));
    EXPECT_EQ(dlg.Empreinte_Sortie, u"DIL/DIP14");
    // Down arrow moves to the next row, "dip8", and the choice and the drawn footprint follow the
    // current row as a click would.
    QTest::keyClick(dlg.FLB, Qt::Key_Down);
    EXPECT_EQ(dlg.Empreinte_Sortie, u"DIL/dip8");
    EXPECT_EQ(dlg.C->Champ[1].Text, u"DIP8");
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ChoixEmpreinte, CompoundNameThroughTheModalRunAndThePinCheck)
{
    // Pads 1 to 8 against pins 1 to 14: six warnings in the journal.
    TSymbole s;
    Symbole(s, 14);
    TDlg120 dlg;
    dlg.S = &s;
    // The script runs inside the modal run: it picks the compound-name mode, chooses CMS/SO8, then
    // ends the run with OK.
    TExecuteurScripte executeur([](QDialog& d) {
        auto& dlg120 = static_cast<TDlg120&>(d);
        dlg120.JPP->setCurrentIndex(1);
        Cocher(dlg120.RBNom2);
        dlg120.JPP->setCurrentIndex(0);
        Cliquer(dlg120.LBDir, QStringLiteral("CMS"));
        Cliquer(dlg120.FLB, QStringLiteral("SO8"));
        QTest::mouseClick(dlg120.BtnOK, Qt::LeftButton);
    });
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.Empreinte_Sortie, u"CMS/SO8");
    // Pins 9 to 14 have no pad, which gives one warning each: 14 − 8 = 6.
    EXPECT_EQ(LignesJournal(QStringLiteral("Avertissement: Broche n")), 6);
    EXPECT_EQ(LignesJournal(
                  QStringLiteral("Broche n&deg; 9.Cette broche n'a pas de pastille de m&ecirc;me num&eacute;ro")),
              1);
    EXPECT_EQ(LignesJournal(QStringLiteral("Information: Pastille")), 0);
    // One heading line and one line naming the symbol frame the report, and its page file is
    // written out.
    EXPECT_EQ(LignesJournal(QStringLiteral("V&eacute;rification de l'empreinte")), 1);
    EXPECT_EQ(LignesJournal(QStringLiteral("--&gt; U1")), 1);
    EXPECT_TRUE(QFile::exists(Journal.FichierPage()));

    // A 14-pad footprint for a symbol of 8 pins: six information lines.
    TSymbole huit;
    Symbole(huit, 8);
    dlg.S = &huit;
    // A name given in advance with a backslash is found and returned exactly as given, not in its
    // compound-name form.
    dlg.Empreinte_Entre = QStringLiteral("DIL\\DIP14");
    TExecuteurScripte ok([](QDialog& d) { QTest::keyClick(static_cast<TDlg120&>(d).BtnOK, Qt::Key_Space); });
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.Empreinte_Sortie, u"DIL\\DIP14");
    // Now pads 9 to 14 have no pin, which gives six information lines and no warnings.
    EXPECT_EQ(LignesJournal(QStringLiteral("Information: Pastille")), 6);
    EXPECT_EQ(LignesJournal(QStringLiteral("Avertissement: Broche n")), 0);

    // Pins and pads that agree write no report.
    Journal.EffacerTout();
    dlg.Empreinte_Entre = QStringLiteral("CMS/SO8");
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(Journal.HTML.isEmpty());
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(ChoixEmpreinte, GivenNameShownAgainAndKeptWhenUnknown)
{
    TSymbole s;
    Symbole(s, 8);
    TDlg120 dlg;
    dlg.S = &s;
    // The lower-case backslash name resolves to CMS/SO8.cps. The title then says the symbol
    // already has this footprint.
    dlg.Empreinte_Entre = QStringLiteral("cms\\so8");
    Ouvrir(dlg);
    EXPECT_EQ(dlg.OldFile(), Racine1 + "CMS/SO8.cps");
    EXPECT_EQ(dlg.windowTitle(), u"Déjà affecté pour U1: cms\\so8");
    EXPECT_EQ(dlg.Empreinte_Sortie, u"cms\\so8");
    // The second button cancels, so the run ends rejected.
    dlg.BitBtn2->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    // Another symbol with a name that matches no file: the previous footprint
    // and choice stay, and OK at once returns it.
    TSymbole autre;
    Symbole(autre, 8);
    autre.Champ[1].Text = QStringLiteral("U2");
    dlg.S = &autre;
    // An unknown given name keeps the footprint and output left from the previous run. The title
    // shows no name for U2.
    dlg.Empreinte_Entre = QStringLiteral("INCONNU");
    TExecuteurScripte ok([](QDialog& d) { static_cast<TDlg120&>(d).BtnOK->click(); });
    ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.windowTitle(), u"Choisir une empreinte pour U2: ");
    EXPECT_EQ(dlg.Empreinte_Sortie, u"cms\\so8");
    EXPECT_EQ(dlg.C->Champ[1].Text, u"SO8");
}

TEST_F(ChoixEmpreinte, MalformedFileKeepsTheHeldFootprintAndSaysWhere)
{
    TDlg120 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.LBDir, QStringLiteral("CMS"));
    EXPECT_EQ(Textes(dlg.FLB), QStringList({"BAD", "SO8"}));
    Cliquer(dlg.FLB, QStringLiteral("SO8"));
    ASSERT_EQ(dlg.Empreinte_Sortie, u"SO8");
    const QString titre = dlg.windowTitle();

    // The malformed file raises one error message. The footprint held before, its output name and
    // the title all stay as they were.
    Cliquer(dlg.FLB, QStringLiteral("BAD"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    const QString& m = Messages.Messages[0].Texte;
    EXPECT_TRUE(m.contains(Racine1 + "CMS/BAD.cps")) << m.toStdString();
    EXPECT_TRUE(m.contains(u"ligne 3")) << m.toStdString();
    EXPECT_EQ(dlg.Empreinte_Sortie, u"SO8");
    EXPECT_EQ(dlg.OldFile(), Racine1 + "CMS/SO8.cps");
    EXPECT_EQ(dlg.C->Champ[1].Text, u"SO8");
    EXPECT_EQ(dlg.C->LPa.Count(), 8);
    EXPECT_EQ(dlg.windowTitle(), titre);

    // The same through a name given by the caller.
    dlg.hide();
    dlg.Empreinte_Entre = QStringLiteral("CMS/BAD");
    Ouvrir(dlg);
    EXPECT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(dlg.Empreinte_Sortie, u"SO8");
    EXPECT_EQ(dlg.C->LPa.Count(), 8);
}

TEST_F(ChoixEmpreinte, PreviewClicksAndTheGrid)
{
    TDlg120 dlg;
    Ouvrir(dlg);
    // Nothing held: clicks do nothing.
    QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dlg.Panel3->isVisible());

    Cliquer(dlg.LBDir, QStringLiteral("DIL"));
    Cliquer(dlg.FLB, QStringLiteral("DIP14"));
    // Pending events run before the preview's width is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.SBP->width(), 306);
    // The preview widens over the lists, and gives them back.
    QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dlg.Panel3->isHidden());
    EXPECT_EQ(dlg.SBP->width(), 306 + dlg.Panel3->width());
    QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dlg.Panel3->isVisible());
    EXPECT_EQ(dlg.SBP->width(), 306);

    // The right button steps the grid: points, solid lines, dotted lines.
    QRadioButton* const boutons[] = {dlg.RB1, dlg.RB2, dlg.RB3};
    // Each right click moves the grid to the next mode and ticks the matching radio button. Going
    // from 2 back to 0 shows the cycle wraps round.
    for (int attendu : {1, 2, 0, 1}) {
        QTest::mouseClick(dlg.SBP->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        EXPECT_EQ(dlg.ModeGrille(), attendu);
        EXPECT_TRUE(boutons[attendu]->isChecked());
    }
    Cocher(dlg.RB1);
    EXPECT_EQ(dlg.ModeGrille(), 0);

    // What the box shows: silver, the grid points in black, the pads.
    dlg.SBP->viewport()->repaint();
    const QImage image = dlg.SBP->Image();
    int gris = 0;
    int noirs = 0;
    int bleus = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            gris += p == qRgb(0xC0, 0xC0, 0xC0);
            noirs += p == qRgb(0, 0, 0);
            bleus += p == qRgb(0, 0, 255);  // same lands on both sides: $FF0000
        }
    // The silver background covers more than half of the preview. The black grid points and the 14
    // blue hexagons must each show up, the hexagons at over 20 pixels each on average.
    EXPECT_GT(gris, image.width() * image.height() / 2);
    EXPECT_GT(noirs, 20);
    EXPECT_GT(bleus, 14 * 20);
}

TEST_F(ChoixEmpreinte, PaintedGridAndPads)
{
    TDlg120 dlg;
    Ouvrir(dlg);
    Cliquer(dlg.LBDir, QStringLiteral("CMS"));
    Cliquer(dlg.FLB, QStringLiteral("SO8"));

    TCanvasEnregistreur canvas;
    dlg.PeindreApercu(canvas, 306, 330);
    const double zoom = ParamCanvas.Zoom;
    // The grid step in pixels is 2.54 mm at the zoom the paint pass set.
    const int pas = int(std::lrint(zoom * 2.54));
    ASSERT_GT(pas, 2);
    // One point per grid crossing. For example, with a step of 10 there are (30 + 1) × (33 + 1) =
    // 1054 points.
    EXPECT_EQ(int(canvas.Appels(gaPixel).size()), (306 / pas + 1) * (330 / pas + 1));
    ASSERT_FALSE(canvas.Appels(gaRectangle).empty());
    // The first rectangle is the silver background filling the whole area.
    EXPECT_EQ(canvas.Appels(gaRectangle)[0].Rect, TRectPixel(0, 0, 306, 330));
    EXPECT_EQ(canvas.Appels(gaRectangle)[0].Pinceau.Couleur, TColor(0xC0C0C0));
    // The grid passes through the footprint's origin.
    const TPoint origine = PointEcran(dlg.C->Origine);
    bool surOrigine = false;
    for (const TAppelCanvas& a : canvas.Appels(gaPixel))
        surOrigine |= a.Points[0] == origine;
    EXPECT_TRUE(surOrigine);
    const auto hexagones = canvas.Appels(gaPolygone);
    // Same-land pads draw as one hexagon each, so the 8 pads give 8 hexagons.
    ASSERT_EQ(hexagones.size(), 8u);
    for (const TAppelCanvas& h : hexagones) {
        EXPECT_EQ(h.Pinceau.Couleur, FaceIdem);
        EXPECT_EQ(h.Points.size(), 6u);
    }
    const auto textes = canvas.Appels(gaTexte);
    // Without fields, the only texts are the 8 pad numbers in bold, starting with "1".
    ASSERT_EQ(textes.size(), 8u);
    EXPECT_EQ(textes[0].Texte, u"1");
    EXPECT_EQ(textes[0].Police.Couleur, TColor(0x00FFFF));
    EXPECT_TRUE(textes[0].Police.Style & fsBold);
    // Fields only when asked.
    dlg.JPP->setCurrentIndex(1);
    Cocher(dlg.CB10);
    canvas.Vider();
    dlg.PeindreApercu(canvas, 306, 330);
    // Ticking the fields option adds two texts, matching the two fields Remplir fills.
    EXPECT_EQ(canvas.Appels(gaTexte).size(), 10u);

    // Solid, then dotted lines.
    dlg.RB2->setChecked(true);
    canvas.Vider();
    dlg.PeindreApercu(canvas, 306, 330);
    EXPECT_TRUE(canvas.Appels(gaPixel).empty());
    auto lignesGrille = [&] {
        std::vector<TAppelCanvas> r;
        for (const TAppelCanvas& a : canvas.Appels(gaLigne))
            if (a.Stylo.Couleur == TColor(0x808080))
                r.push_back(a);
        return r;
    };
    const auto lignes = lignesGrille();
    ASSERT_EQ(int(lignes.size()), 306 / pas + 1 + 330 / pas + 1);
    EXPECT_EQ(lignes[0].Stylo.Style, psSolid);
    EXPECT_EQ(lignes[0].Points[0].Y, 0);
    EXPECT_EQ(lignes[0].Points[1].Y, 330);
    dlg.RB3->setChecked(true);
    canvas.Vider();
    dlg.PeindreApercu(canvas, 306, 330);
    ASSERT_FALSE(lignesGrille().empty());
    EXPECT_EQ(lignesGrille()[0].Stylo.Style, psDot);

    // A control so small that a grid step is 2 pixels or less: no grid.
    dlg.RB1->setChecked(true);
    canvas.Vider();
    dlg.PeindreApercu(canvas, 3, 3);
    EXPECT_LE(std::lrint(ParamCanvas.Zoom * 2.54), 2);
    EXPECT_TRUE(canvas.Appels(gaPixel).empty());
    EXPECT_EQ(canvas.Appels(gaPolygone).size(), 8u);
}

TEST_F(ChoixEmpreinte, StateKeptInTheDialogStateFile)
{
    {
        TDlg120 dlg;
        EXPECT_TRUE(dlg.RB1->isChecked());
        EXPECT_TRUE(dlg.RBNom1->isChecked());
        EXPECT_FALSE(dlg.CB10->isChecked());
        dlg.RB3->setChecked(true);
        dlg.RBNom2->setChecked(true);
        dlg.CB10->setChecked(true);
    }
    TDlg120 dlg;
    EXPECT_TRUE(dlg.RB3->isChecked());
    EXPECT_EQ(dlg.ModeGrille(), 2);
    EXPECT_TRUE(dlg.RBNom2->isChecked());
    EXPECT_TRUE(dlg.CB10->isChecked());
    // The grid choice is also found in the state file given by NomFichierIni(4).
    EXPECT_TRUE(LireBooleenIni(&dlg, NomFichierIni(4), QStringLiteral("RB3"), false));
}

TEST_F(ChoixEmpreinte, OneDialogForTheWholeRun)
{
    // Every call returns the same instance until LibererDlg120 frees it.
    TDlg120& a = Dlg120();
    EXPECT_EQ(&a, &Dlg120());
    EXPECT_EQ(a.objectName(), u"Dlg120");
    LibererDlg120();
    QWidget proprietaire;
    // After release, creating again with an owner makes that owner the new instance's parent. The
    // release at the end leaves no instance for later tests.
    CreerDlg120(&proprietaire);
    EXPECT_EQ(Dlg120().parent(), &proprietaire);
    LibererDlg120();
}

TEST(DessinerComposant, PadsByPlacementAndSide)
{
    TEtatProgramme etat;
    // The pass draws at ten pixels per millimetre from the origin, as the sizes checked below bear
    // out.
    DebuterPasseDessin(ParamCanvasEmpreinte(10, 0, 0));
    const TDimPastille cu{200, 100, fRect};
    const TDimPastille co{120, 120, fRonde};
    auto pastille = [&](TComposant& c, TSetFace faces, bool idem) {
        c.LPa.Add(new TPastille(TPoint(1000, 1000), 1, 0, srNone, QString(), TGenreBroche::simpl, faces, idem, cu, co,
                                TDimPastille(), gNone, 0));
    };
    struct Cas
    {
        const char* Nom;
        TFace Placement;
        TSetFace Faces;
        bool Idem;
        std::vector<TColor> Couleurs;
        TColor Contour;
    };
    // A copper-only placement draws its outline black and every other placement draws it magenta.
    // Placement fIm, fNone, or a mixed placement whose pad has only fIm, draws no land. Same lands
    // on both sides draw one FaceIdem hexagon instead of two.
    const Cas cas[] = {
        {"traversante", fCuCo, {fCu, fCo}, false, {Cuivre, Composant}, 0xFF00FF},
        {"traversante identique", fCuCo, {fCu, fCo}, true, {FaceIdem}, 0xFF00FF},
        {"CMS cuivre", fCu, {fCu}, false, {Cuivre}, 0x000000},
        {"CMS composant", fCo, {fCo}, false, {Composant}, 0xFF00FF},
        {"implantation", fIm, {fCu, fCo}, false, {}, 0xFF00FF},
        {"aucune", fNone, {fCu, fCo}, false, {}, 0xFF00FF},
        {"mixte", fMixte, {fCu}, false, {Cuivre}, 0xFF00FF},
        {"mixte sans face", fMixte, {fIm}, false, {}, 0xFF00FF},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom);
        TComposant c;
        c.Divers.Face = k.Placement;
        c.LCo.Add(new TContour(TPoint(0, 0), TPoint(2000, 0), clBlue));
        pastille(c, k.Faces, k.Idem);
        TCanvasEnregistreur canvas;
        DessinerComposant(canvas, c, TEtatDessinComposant());
        const auto lignes = canvas.Appels(gaLigne);
        ASSERT_EQ(lignes.size(), 1u);
        // The outline takes the placement's colour (no own colours here).
        EXPECT_EQ(lignes[0].Stylo.Couleur, k.Contour);
        const auto hex = canvas.Appels(gaPolygone);
        ASSERT_EQ(hex.size(), k.Couleurs.size());
        for (size_t i = 0; i < hex.size(); ++i) {
            EXPECT_EQ(hex[i].Pinceau.Couleur, k.Couleurs[i]);
            EXPECT_EQ(hex[i].Stylo.Couleur, k.Couleurs[i]);
        }
        // One pad number is drawn whenever any land is drawn, even when both sides are drawn.
        EXPECT_EQ(canvas.Appels(gaTexte).size(), k.Couleurs.empty() ? 0u : 1u);
    }

    // Sizes: the hexagon is half the land's width; the number fits the
    // other side's land, or its own when the other has none.
    TComposant c;
    c.Divers.Face = fCuCo;
    pastille(c, {fCu, fCo}, false);
    c.LPa.Add(new TPastille(TPoint(3000, 1000), 2, 0, srNone, QString(), TGenreBroche::simpl, {fCu}, false, cu,
                            TDimPastille(), TDimPastille(), gNone, 0));
    TCanvasEnregistreur canvas;
    DessinerComposant(canvas, c, TEtatDessinComposant());
    const auto hex = canvas.Appels(gaPolygone);
    ASSERT_EQ(hex.size(), 3u);
    // The first point of a hexagon lies its radius left of the centre: the 2 mm copper land gives
    // a 20-pixel width and a radius of 10, at 100 − 10.
    EXPECT_EQ(hex[0].Points[0], TPoint(100 - 10, 100));  // copper land 2 mm: R = 10 px
    EXPECT_EQ(hex[1].Points[0], TPoint(100 - 6, 100));   // component land 1.2 mm: R = 6 px
    EXPECT_EQ(hex[2].Points[0], TPoint(300 - 10, 100));
    const auto numeros = canvas.Appels(gaTexte);
    ASSERT_EQ(numeros.size(), 2u);
    // Pad 1's number is sized from its component land: 1.2 mm / 1.2 = 1 mm, or 10 pixels. It is
    // centred five pixels above the pad centre.
    EXPECT_EQ(numeros[0].Police.Hauteur, 10);  // 1.2 mm / 1.2
    EXPECT_EQ(numeros[0].Points[0], TPoint(100, 95));
    EXPECT_EQ(numeros[0].Alignement, AlignCentre);
    EXPECT_EQ(numeros[1].Texte, u"2");
    // Pad 2 has no component land, so its own 1 mm land sets the size: 1 mm / 1.2 ≈ 0.83 mm, or 8
    // pixels.
    EXPECT_EQ(numeros[1].Police.Hauteur, 8);  // its own 2 x 1 mm land: 1 mm / 1.2
    // The drawing leaves the canvas default colour set to magenta.
    EXPECT_EQ(ParamCanvas.CouleurDefaut, TColor(0xFF00FF));
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the chooser showing a
// footprint are written there: choix_empreinte.png (the lists) and
// choix_empreinte_preference.png (the preferences page, dotted grid) and
// choix_empreinte_large.png (the preview widened over the lists).
TEST_F(ChoixEmpreinte, Picture)
{
    TSymbole s;
    Symbole(s, 14);
    TDlg120 dlg;
    dlg.S = &s;
    dlg.Empreinte_Entre = QStringLiteral("DIL/DIP14");
    // Fields are turned on before showing, so the pictures include them.
    dlg.CB10->setChecked(true);
    Ouvrir(dlg);
    Cliquer(dlg.LBDir, QStringLiteral("DIL"));
    dlg.FLB->setCurrentRow(0);
    dlg.SBP->viewport()->repaint();
    // Each grab follows the state it records: lists, then the preferences page with dotted lines,
    // then the widened preview.
    const QImage image = dlg.grab().toImage();
    EXPECT_FALSE(image.isNull());
    dlg.JPP->setCurrentIndex(1);
    dlg.RB3->setChecked(true);
    const QImage preference = dlg.grab().toImage();
    QTest::mouseClick(dlg.SBP->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    dlg.SBP->viewport()->repaint();
    const QImage large = dlg.grab().toImage();
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    // The pictures are written only when the capture environment variable names a folder.
    // Otherwise the test only checks that the grab produced an image.
    if (!dossier.isEmpty()) {
        image.save(dossier + QStringLiteral("/choix_empreinte.png"));
        preference.save(dossier + QStringLiteral("/choix_empreinte_preference.png"));
        large.save(dossier + QStringLiteral("/choix_empreinte_large.png"));
    }
}
