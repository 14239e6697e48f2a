/*
 * Tests for the journal window THTMLJournal and the rich-edit line helpers, run against the
 * program-wide Journal report. The FenetreJournal fixture replaces the services for opening URLs,
 * starting programs and choosing the save file with recording lambdas for the fixture's lifetime.
 * As a result, saving, editing and link clicks leave traces in Ouverts, Propositions and Messages
 * instead of reaching the desktop. EcrireRapport fills the report in a fixed order: header, child
 * window, titles, then each message followed by its locate link, then the summary and the end of
 * the page. The tests check the shown page, link handling, image loading, saving, state kept in
 * the ini file, and the buttons.
 */
#include "foundation/fichiers.h"
#include "foundation/inifile.h"
#include "foundation/servicesediteur.h"
#include "foundation/textes.h"
#include "foundation/ui/htmljournal.h"
#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Stands in for the editor window: each link payload the journal hands on is appended to Liens, so
// a test can compare the exact list received.
class TChildFactice final : public IChildJournal
{
public:
    void ClickDansJournal(const QString& ALien) override { Liens.append(ALien); }
    QStringList Liens;
};

/// The locate links of a shown page, with the place of each on the page.
struct TAncre
{
    // Target of the anchor as written in the page, such as QV_VRED12QV_VREF.
    QString Cible;
    // Document position where the anchor's fragment starts; a click test moves the cursor a few
    // characters past it to land inside the link text.
    int Position;
};

// Visits every block and every fragment in document order and keeps the fragments whose format is
// an anchor, so the list follows the order the links were written (3, 12, 27).
QList<TAncre> Ancres(const QTextDocument& document)
{
    QList<TAncre> ancres;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor())
                ancres.append({f.charFormat().anchorHref(), f.position()});
        }
    return ancres;
}

/// A journal window on the program-wide report, with the special folders in
/// a temporary folder and the desktop, the message boxes and the save dialog
/// replaced.
class FenetreJournal : public TEtatProgrammeTest
{
protected:
    // Fixes the date format before each test so the dates written in report headers take one known
    // form.
    void SetUp() override { OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy"); }

    /// A rule-check report with a message of each kind, locate links and
    /// names taken from a hostile document.
    void EcrireRapport(TChildFactice* child)
    {
        // Clearing first leaves only these lines in the program-wide Journal, whatever an earlier
        // test wrote to it.
        Journal.EffacerTout();
        Journal.SetEnTete(TSoft::DV, QStringLiteral("/home/u/plans/carte.dv5"),
                          QStringLiteral("Contrôle des règles électriques"));
        // The child is set before the links are written; passing nullptr gives a report whose link
        // clicks reach no window.
        Journal.Child = child;
        Journal.Titre(QStringLiteral("Contrôle des règles électriques"), QStringLiteral("carte.dv5"));
        Journal.SousTitre(QStringLiteral("Folio 1"));
        JournalOperationEnCours(QStringLiteral("Contrôle des règles électriques"));
        Journal.Texte(QStringLiteral("Nombre de symboles analysés: 12"));
        // The name carries an image tag; the first test expects it back as plain text, not as a
        // picture.
        JournalErreurFatale1(true, QStringLiteral("Broche non connectée: <img src=http://x>"));
        // Each Lien_VRE follows the message it locates; 3, 12 and 27 become the targets
        // QV_VRED3QV_VREF, QV_VRED12QV_VREF and QV_VRED27QV_VREF.
        Journal.Lien_VRE(3);
        JournalErreurImportante4(true, QStringLiteral("Deux sorties reliées:"), QStringLiteral("U1 broche 3"),
                                 QStringLiteral("U2 broche 6"), QStringLiteral("Equipotentielle N12"));
        Journal.Lien_VRE(12);
        // This name closes an attribute and opens a link of its own; the page must still hold only
        // the three locate links.
        JournalAvertissement2(true, QStringLiteral("Symbole sans valeur: \"><a href=\"http://x\">R7</a>"),
                              QStringLiteral("Folio 1"));
        Journal.Lien_VRE(27);
        // The summary is where the first test finds "Nombre de points à vérifier: 3" and the
        // fatal-error heading.
        JournalBilan();
        Journal.TerminerFin(true);
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    // URLs handed to the open-URL service, in call order; saving with "Editer après" checked and
    // the edit button both append here.
    QList<QUrl> Ouverts;
    // One entry per call of the save-file dialog: the proposed folder and name joined as given.
    QStringList Propositions;
    // What the save-file dialog returns; an empty string stands for a cancelled dialog.
    QString Choix;

private:
    // Each guard installs its lambda when the fixture is built and holds it until the fixture is
    // destroyed; opening a URL is recorded and reported as successful.
    TGardeService<bool(const QUrl&)> FOuvrirUrl{ServiceOuvrirUrl(), [this](const QUrl& url) {
                                                    Ouverts.append(url);
                                                    return true;
                                                }};
    TGardeService<bool(const QString&, const QStringList&, const QString&)> FDemarrer{
        ServiceDemarrerProgramme(), [](const QString&, const QStringList&, const QString&) { return false; }};
    TGardeService<QString(QWidget*, const QString&, const QString&)> FChoixFichier{
        ServiceChoixFichierJournal(), [this](QWidget*, const QString& dossier, const QString& nom) {
            Propositions.append(dossier + nom);
            return Choix;
        }};
};

}  // namespace

TEST_F(FenetreJournal, RapportAfficheEtLiensDeLocalisation)
{
    THTMLJournal fenetre;
    TChildFactice child;
    EcrireRapport(&child);
    QApplication::processEvents();

    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Journal ( Dravolin )"));
    EXPECT_TRUE(fenetre.windowFlags() & Qt::WindowStaysOnTopHint);
    TNavigateurJournal* wb = fenetre.WB;
    // With both options off, a click arrives only as anchorClicked and the page never navigates,
    // which the empty source() checks below confirm.
    EXPECT_FALSE(wb->openLinks());
    EXPECT_FALSE(wb->openExternalLinks());

    // The hostile names show as written, and the page's only links are the
    // three locate links.
    const QString texte = wb->toPlainText();
    EXPECT_TRUE(texte.contains(QStringLiteral("Broche non connectée: <img src=http://x>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Symbole sans valeur: \"><a href=\"http://x\">R7</a>")));
    EXPECT_TRUE(texte.contains(QStringLiteral("1 - Erreur fatale n° 1")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Localiser sur le schéma [ VRE 12 ]")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Nombre de points à vérifier: 3")));
    EXPECT_TRUE(texte.contains(QStringLiteral("PRESENCE D'ERREURS FATALES:")));
    const QList<TAncre> ancres = Ancres(*wb->document());
    QStringList cibles;
    for (const TAncre& a : ancres)
        cibles.append(a.Cible);
    // Exactly three anchors, in writing order; the link inside the warning's name produced none.
    EXPECT_EQ(cibles, (QStringList{QStringLiteral("QV_VRED3QV_VREF"), QStringLiteral("QV_VRED12QV_VREF"),
                                   QStringLiteral("QV_VRED27QV_VREF")}));

    // The icons come from the journal folder.
    const QVariant icone = wb->document()->resource(QTextDocument::ImageResource,
                                                    QUrl(QStringLiteral("Journal_Fa.png")));
    ASSERT_TRUE(icone.isValid());
    // A QPixmap variant means the resource was decoded as an image, not just found as a file.
    ASSERT_EQ(icone.userType(), QMetaType::QPixmap);  // decoded, so it was a valid image
    EXPECT_EQ(icone.value<QPixmap>().size(), QSize(24, 24));

    fenetre.AllerALaFin();  // shown at its end
    EXPECT_EQ(wb->verticalScrollBar()->value(), wb->verticalScrollBar()->maximum());
    EXPECT_GT(wb->verticalScrollBar()->maximum(), 0);
    fenetre.AllerAuDebut();
    EXPECT_EQ(wb->verticalScrollBar()->value(), 0);
    fenetre.grab().save(QStringLiteral("/tmp/journal.png"));

    // A click on "Localiser sur le schéma [ VRE 12 ]" reaches the editor window.
    ASSERT_EQ(ancres.size(), 3);
    QTextCursor c(wb->document());
    // Three characters past the anchor's start lies inside the link text, so the centre of the
    // cursor rectangle is on the link.
    c.setPosition(ancres[1].Position + 3);
    wb->setTextCursor(c);
    // Scrolling to the cursor and then letting events run makes the computed point fall inside the
    // visible viewport.
    wb->ensureCursorVisible();
    QApplication::processEvents();
    const QPoint point = wb->cursorRect(c).center();
    QTest::mouseClick(wb->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // Only the number between the two markers reaches the child, not the whole target.
    EXPECT_EQ(child.Liens, QStringList{QStringLiteral("12")});
    EXPECT_TRUE(wb->source().isEmpty());  // nothing was navigated

    // Links the page did not write, or not numbers, go nowhere.
    child.Liens.clear();
    // Refused in turn: a target that is not a number, a number the page never wrote (99), a target
    // missing its end marker, and two URLs of other schemes; emitting the signal directly tests
    // the handler without the mouse.
    for (const char* lien : {"QV_VREDabcQV_VREF", "QV_VRED99QV_VREF", "QV_VRED12", "http://x/", "file:///etc/passwd"})
        emit wb->anchorClicked(QUrl(QString::fromLatin1(lien)));
    EXPECT_TRUE(child.Liens.isEmpty());
    EXPECT_TRUE(wb->source().isEmpty());
    EXPECT_TRUE(Ouverts.isEmpty());
}

TEST_F(FenetreJournal, NeChargeQueLesImagesDuDossier)
{
    THTMLJournal fenetre;
    // Shows a minimal page with the journal folder as the place images come from.
    fenetre.AfficherPage(QStringLiteral("<p>x</p>"), Journal.Dossier());
    TNavigateurJournal* wb = fenetre.WB;
    EXPECT_TRUE(wb->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("Coche_verte.png"))).isValid());
    // Only a bare file name found in the journal folder loads; remote, scheme-relative,
    // parent-relative, missing and resource URLs all give an invalid variant.
    for (const char* nom : {"http://x/Coche_verte.png", "https://x/a.png", "//x/Coche_verte.png",
                            "../journal/Coche_verte.png", "absente.png", "qrc:/journal/Coche_verte.png"})
        EXPECT_FALSE(wb->loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(nom))).isValid()) << nom;
    const QString chemin = Journal.Dossier() + QStringLiteral("Coche_verte.png");
    // Even a file URL pointing at the same picture in the journal folder is refused.
    EXPECT_FALSE(wb->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(chemin)).isValid());
}

TEST_F(FenetreJournal, SauverDansUnDossierUnique)
{
    THTMLJournal fenetre;
    EcrireRapport(nullptr);
    const QString cible = Dossiers.Racine() + QStringLiteral("rapports/");
    ASSERT_TRUE(QDir().mkpath(cible));
    // Chosen without extension; the window adds ".htm", giving essai.htm.
    Choix = cible + QStringLiteral("essai");  // the extension is added

    auto* sauver = fenetre.findChild<QPushButton*>(QStringLiteral("BtnSauver"));
    ASSERT_TRUE(sauver);
    sauver->click();
    ASSERT_EQ(Propositions.size(), 1);
    // The name proposed in the dialog ends with Journal_Dravolin.htm.
    EXPECT_TRUE(Propositions[0].endsWith(QStringLiteral("Journal_Dravolin.htm")));
    QFile page(cible + QStringLiteral("essai.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The saved file is the report's HTML lines joined by CRLF with a final CRLF, read back as
    // UTF-8.
    EXPECT_EQ(QString::fromUtf8(page.readAll()), Journal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // The icons the page uses are copied beside it.
    for (const char* nom :
         {"Journal_Jo.png", "Journal_Fa.png", "Journal_Er.png", "Journal_Av.png", "Journal_Bilan.png"})
        EXPECT_TRUE(QFileInfo(cible + QLatin1String(nom)).isFile()) << nom;
    // Coche_verte.png lives in the journal folder but this page does not use it, so it is not
    // copied.
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("Coche_verte.png")));  // not on this page
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("Journal_EnTete.htm")));
    // "Editer après" is checked by default, so the saved page is opened once, by its absolute
    // path.
    ASSERT_EQ(Ouverts.size(), 1);  // "Editer après"
    EXPECT_EQ(Ouverts[0].toLocalFile(), QFileInfo(cible + QStringLiteral("essai.htm")).absoluteFilePath());

    // Without "Editer après"; then the page alone, where the user chooses.
    Ouverts.clear();
    fenetre.findChild<QCheckBox*>(QStringLiteral("CBEditerApres"))->setChecked(false);
    Choix = cible + QStringLiteral("deux.htm");
    sauver->click();
    EXPECT_TRUE(QFileInfo(Choix).isFile());
    EXPECT_TRUE(Ouverts.isEmpty());
    // With cddu unchecked the page is saved alone: the chosen folder ends up holding only
    // page.htm.
    fenetre.findChild<QCheckBox*>(QStringLiteral("cddu"))->setChecked(false);
    const QString seul = Dossiers.Racine() + QStringLiteral("seul/");
    ASSERT_TRUE(QDir().mkpath(seul));
    Choix = seul + QStringLiteral("page.htm");
    sauver->click();
    EXPECT_TRUE(QFileInfo(Choix).isFile());
    EXPECT_EQ(QDir(seul).entryList(QDir::Files), QStringList{QStringLiteral("page.htm")});

    // An empty choice means cancelled: both save methods return false and no message box is shown.
    Choix.clear();  // cancelled
    QString fichier;
    EXPECT_FALSE(fenetre.SauverDansDossierUnique(fichier));
    EXPECT_FALSE(fenetre.SauverDuNavigateurOLE());
    EXPECT_TRUE(Messages.Messages.empty());

    // The edit button opens the journal's own page file, not a saved copy.
    fenetre.findChild<QPushButton*>(QStringLiteral("BtnEditer"))->click();
    ASSERT_EQ(Ouverts.size(), 1);
    EXPECT_EQ(Ouverts[0].toLocalFile(), Journal.FichierPage());
}

TEST_F(FenetreJournal, PageNonEcriteGardeLAncienneEtDitPourquoi)
{
    THTMLJournal fenetre;
    EcrireRapport(nullptr);
    Choix = Dossiers.Racine() + QStringLiteral("page.htm");
    {
        QFile ancienne(Choix);
        ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
        ancienne.write("ancienne page");
    }
    bool sauve = true;
    {
        // While limite lives, file writes are capped at 16 bytes; Active() confirms the cap took
        // effect before the save is tried.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        sauve = fenetre.SauverDuNavigateurOLE();
    }
    EXPECT_FALSE(sauve);
    QFile page(Choix);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The earlier file at the chosen name is still there byte for byte after the failed save.
    EXPECT_EQ(page.readAll(), QByteArray("ancienne page"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    // One error message, naming the file and the reason.
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(Choix));
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Messages.Messages[0].Texte.toStdString();
}

TEST_F(FenetreJournal, EtatEtZoomRetenus)
{
    // The file is read only after the first window's block ends, so the state is written by the
    // time that window is destroyed.
    const QString ini = NomFichierIni(4);
    {
        THTMLJournal fenetre;
        EXPECT_EQ(fenetre.objectName(), QStringLiteral("HTMLJournal"));
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.0);
        auto* cddu = fenetre.findChild<QCheckBox*>(QStringLiteral("cddu"));
        auto* editer = fenetre.findChild<QCheckBox*>(QStringLiteral("CBEditerApres"));
        EXPECT_TRUE(cddu->isChecked());
        EXPECT_TRUE(editer->isChecked());
        // Defaults on a first opening: zoom 1.0 and both boxes checked, "Editer après" enabled.
        EXPECT_TRUE(editer->isEnabled());

        const double base = fenetre.WB->document()->defaultFont().pointSizeF();
        fenetre.findChild<QPushButton*>(QStringLiteral("BtnZoomPlus"))->click();
        fenetre.findChild<QPushButton*>(QStringLiteral("BtnZoomPlus"))->click();
        // Each plus multiplies the factor by 1.05: two clicks give 1.1025, and the document's
        // default font size follows the same factor.
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.05 * 1.05);
        EXPECT_NEAR(fenetre.WB->document()->defaultFont().pointSizeF(), base * 1.05 * 1.05, 0.01);
        fenetre.findChild<QPushButton*>(QStringLiteral("BtnZoom1"))->click();
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.0);
        EXPECT_NEAR(fenetre.WB->document()->defaultFont().pointSizeF(), base, 0.01);
        fenetre.findChild<QPushButton*>(QStringLiteral("BtnZoomMoins"))->click();
        // Minus from 1.0 gives 0.95, the value then expected in the ini file.
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 0.95);

        cddu->setChecked(false);
        // Unchecking cddu disables "Editer après".
        EXPECT_FALSE(editer->isEnabled());
        fenetre.move(40, 50);
        fenetre.resize(700, 500);
    }
    const TIniFile f(ini);
    // Keys in section HTMLJournal: cddu stored as 0, fzoom 0.95, width 700 and state 0.
    EXPECT_EQ(f.ReadInteger(QStringLiteral("HTMLJournal"), QStringLiteral("cddu"), -1), 0);
    EXPECT_DOUBLE_EQ(f.ReadFloat(QStringLiteral("HTMLJournal"), QStringLiteral("fzoom"), 0), 0.95);
    EXPECT_EQ(f.ReadInteger(QStringLiteral("HTMLJournal"), QStringLiteral("width"), 0), 700);
    EXPECT_EQ(f.ReadInteger(QStringLiteral("HTMLJournal"), QStringLiteral("state"), -1), 0);
    {
        THTMLJournal fenetre;
        // A new window takes back zoom, both boxes and size from the file.
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 0.95);
        EXPECT_FALSE(fenetre.findChild<QCheckBox*>(QStringLiteral("cddu"))->isChecked());
        EXPECT_FALSE(fenetre.findChild<QCheckBox*>(QStringLiteral("CBEditerApres"))->isEnabled());
        EXPECT_EQ(fenetre.size(), QSize(700, 500));
    }
    // Text, zero, a negative, a huge value and nan are each rejected as a zoom, and the next
    // window starts at 1.0.
    for (const char* valeur : {"abc", "0", "-2", "1e308", "nan"}) {
        {
            // The writer's block ends before the window is built, so the file is closed before the
            // window reads it.
            TIniFile w(ini);
            w.WriteString(QStringLiteral("HTMLJournal"), QStringLiteral("fzoom"), QString::fromLatin1(valeur));
        }
        THTMLJournal fenetre;
        EXPECT_DOUBLE_EQ(fenetre.FacteurZoom, 1.0) << valeur;
    }
}

TEST_F(FenetreJournal, BoutonsCopierEffacerImprimer)
{
    THTMLJournal fenetre;
    EcrireRapport(nullptr);
    auto bouton = [&](const char* nom) { return fenetre.findChild<QPushButton*>(QString::fromLatin1(nom)); };

    bouton("BtnCopierTout")->click();
    // Copy all puts the page's plain text on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), fenetre.WB->toPlainText());

    QTextCursor c = fenetre.WB->document()->find(QStringLiteral("Nombre de symboles"));
    ASSERT_FALSE(c.isNull());
    fenetre.WB->setTextCursor(c);
    bouton("BtnCopierSelection")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Nombre de symboles"));
    // With "mise en forme" checked, copying the selection only shows one information box pointing
    // to the context menu.
    fenetre.findChild<QCheckBox*>(QStringLiteral("CBMiseEnForme"))->setChecked(true);
    bouton("BtnCopierSelection")->click();
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Pour copier avec la mise en forme, il faut utiliser\rle menu "
                                                         "contextuel ( Bouton droit dans le Journal )."));
    EXPECT_EQ(Messages.Messages[0].Kind, mtInformation);

    // Printing is installed by the printing layer; until then it is disabled.
    fenetre.hide();
    fenetre.show();
    // Printing, preview and page setup stay disabled while no printing service is installed.
    EXPECT_FALSE(bouton("BtnImprimer")->isEnabled());
    EXPECT_FALSE(bouton("BtnApercu")->isEnabled());
    EXPECT_FALSE(bouton("BtnPage")->isEnabled());
    QStringList appels;
    {
        // Print receives the page document, checked by its first 7 characters; page setup receives
        // the journal window as parent.
        TGardeService imprimer(ServiceImprimerJournal(), [&](QTextDocument& page, QWidget*) {
            appels << QStringLiteral("imprimer:") + page.toPlainText().left(7);
        });
        TGardeService apercu(ServiceApercuJournal(),
                             [&](QTextDocument&, QWidget*) { appels << QStringLiteral("apercu"); });
        TGardeService miseEnPage(ServiceMiseEnPageJournal(), [&](QWidget* parent) {
            appels << (parent == &fenetre ? QStringLiteral("page") : QString());
        });
        fenetre.hide();
        // Shown again with the services installed, so the three buttons can be clicked.
        fenetre.show();
        bouton("BtnImprimer")->click();
        bouton("BtnApercu")->click();
        bouton("BtnPage")->click();
    }
    EXPECT_EQ(appels, (QStringList{QStringLiteral("imprimer:") + fenetre.WB->toPlainText().left(7),
                                   QStringLiteral("apercu"), QStringLiteral("page")}));

    // RAZ empties both the report's HTML and the shown page; Fermer hides the window.
    bouton("BtnRAZ")->click();
    EXPECT_TRUE(Journal.HTML.isEmpty());
    EXPECT_TRUE(fenetre.WB->toPlainText().isEmpty());
    bouton("BtnFermer")->click();
    EXPECT_FALSE(fenetre.isVisible());
}

using RichEditJournal = TEtatProgrammeTest;  // sets the date format

TEST_F(RichEditJournal, LignesColoreesEtTaille)
{
    QTextEdit edit;
    // Markup in the text is added as literal characters, and the colour and style apply to the
    // whole line.
    AjouterLigneRichEdit(&edit, QStringLiteral("<b>R1</b>"), clRed, fsBold);
    LigneVideRichEdit(&edit);
    AjouterLigneRichEdit(&edit, QStringLiteral("fin"), CouleurAlerte, fsItalic | fsUnderline);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("<b>R1</b>\n\nfin"));
    QTextBlock b = edit.document()->firstBlock();
    QTextCharFormat f = b.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    f = b.next().next().begin().fragment().charFormat();
    // CouleurAlerte gives the colour 0xC7, 0x42, 0x00.
    EXPECT_EQ(f.foreground().color(), QColor(0xC7, 0x42, 0x00));
    EXPECT_TRUE(f.fontItalic());
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_NE(f.fontWeight(), QFont::Bold);

    QTextEdit vide;
    // An empty line added to an empty editor still makes a first line, so "x" lands on the second.
    LigneVideRichEdit(&vide);  // an empty first line counts
    AjouterLigneRichEdit(&vide, QStringLiteral("x"), clBlack, 0);
    EXPECT_EQ(vide.toPlainText(), QStringLiteral("\nx"));

    OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
    QTextEdit entete;
    EnTeteRichEdit(&entete, QStringLiteral("Liste"), QStringLiteral("carte.dv5"));
    const QStringList lignes = entete.toPlainText().split(u'\n');
    // The header has three lines: a first line, the file name, and the creation date.
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[1], QStringLiteral("carte.dv5"));
    EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("Date de création: ")));

    // The size is applied to the whole text; the cursor is left at 0 with no selection.
    TaillePoliceRichEdit(&edit, 14);
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    // Enlarging or shrinking changes the size by one point and returns the new size.
    EXPECT_EQ(AgrandirPoliceRichEdit(&edit, true), 15);
    EXPECT_EQ(AgrandirPoliceRichEdit(&edit, false), 14);
    QTextCursor fin(edit.document());
    fin.movePosition(QTextCursor::End);
    EXPECT_DOUBLE_EQ(fin.charFormat().fontPointSize(), 14.0);
    TaillePoliceRichEdit(&edit, 1);
    // At size 1, shrinking returns 1.
    EXPECT_EQ(AgrandirPoliceRichEdit(&edit, false), 1);
}
