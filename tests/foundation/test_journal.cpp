/*
 * Tests the HTML report built by TJournal and the global Journal, together with the error counters
 * it shows. First come the text helpers for entity escaping and colours, then the exact tags each
 * TJournal builder appends to HTML, its list of page lines. Then come the locate links, which
 * reach an editor window only for numbers this page made. The JournalGlobal tests drive the global
 * Journal through SetEnTete, the message functions, JournalBilan and Terminer, checking HTML, the
 * files installed in temporary special folders and the messages shown. Two fakes stand in for the
 * editor window, which gets locate clicks, and for the report window, which gets pages and
 * requests.
 */
#include "foundation/erreurs.h"
#include "foundation/journal.h"
#include "foundation/servicesediteur.h"
#include "foundation/textes.h"
#include "foundation/version.h"
#include "support/dossierstemporaires.h"
#include "support/echecsecriture.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"
#include "support/horlogefixe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

/// An editor window that records the locate clicks it receives.
class TChildFactice final : public IChildJournal
{
public:
    // Records each link passed on, in order; tests clear the list between clicks.
    void ClickDansJournal(const QString& ALien) override { Liens.append(ALien); }
    QStringList Liens;
};

/// A window that records what the report asks of it.
class TAffichageFactice final : public IAffichageJournal
{
public:
    // Keeps every page shown, in order, and the folder given with the last one.
    void AfficherPage(const QString& html, const QString& dossier) override
    {
        Pages.append(html);
        Dossier = dossier;
    }
    // Counts the clears, so a test can check that EffacerTout reached the window.
    void EffacerPage() override { ++Effacements; }
    // Demandes keeps the order of the show and scroll requests.
    void Montrer() override { Demandes.append(QStringLiteral("montrer")); }
    void AllerALaFin() override { Demandes.append(QStringLiteral("fin")); }
    void AllerAuDebut() override { Demandes.append(QStringLiteral("debut")); }
    void ChangerLegende(const QString& legende) override { Legende = legende; }

    QStringList Pages;
    QString Dossier;
    int Effacements = 0;
    QStringList Demandes;
    QString Legende;
};

// Turns a UTF-16 literal into a QString, so table entries can hold accented text and symbols
// whatever the source encoding.
QString P(const char16_t* texte)
{
    return QString::fromUtf16(texte);
}

/// The program-wide report and error state, reset around each test, with the
/// special folders in a temporary folder.
class JournalGlobal : public TEtatProgrammeTest
{
protected:
    // The date format fixes how the header's creation date is written. Dossiers is built with the
    // fixture before SetUp runs, so Initialiser places the report's folders inside the temporary
    // ones.
    void SetUp() override
    {
        OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
        Journal.Initialiser();  // in the temporary folders
    }

    /// The lines of the page added after `n` lines.
    QStringList Depuis(qsizetype n) const { return Journal.HTML.mid(n); }

    TDossiersTemporaires Dossiers;
};

}  // namespace

// --- Texts of the page ---

TEST(TexteEnHTML, CaracteresEtEntites)
{
    // Accented Latin-1 letters and some symbols get named entities, while ¶ and ¬ are kept as they
    // are. Ω, outside the converted range, stays while µ becomes &micro;. The markup characters
    // are escaped, and text that already holds an entity is escaped again.
    const struct
    {
        const char16_t* Texte;
        const char16_t* Attendu;
    } cas[] = {
        {u"Résistance R1", u"R&eacute;sistance R1"},
        {u"É", u"&Eacute;"},
        {u"€ ™", u"&euro; &trade;"},
        {u"¶ ¬", u"¶ ¬"},  // kept as they are
        {u"\u00AD", u"&shy;"},
        {u"ÿ × ° ·", u"&yuml; &times; &deg; &middot;"},
        {u"\u00A0", u"\u00A0"},  // below the range
        {u"Ω µ", u"Ω &micro;"},
        {u"a & b", u"a &amp; b"},
        {u"<img src=http://x>", u"&lt;img src=http://x&gt;"},
        {u"\"><a href=\"http://x\">", u"&quot;&gt;&lt;a href=&quot;http://x&quot;&gt;"},
        {u"&lt;", u"&amp;lt;"},
        {u"", u""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteEnHTML(P(c.Texte)), P(c.Attendu)) << P(c.Texte).toStdString();
}

TEST(TexteEnHTML, LePageLitCeQuiAEteEcrit)
{
    // Every entity name must be one the page renderer knows, and every
    // character must come back as written.
    QString tout;
    // Every code point from 0x21 to 0x24F except 0x7F to 0xA0, plus the euro and trade mark signs.
    // QTextDocument must give back each one from its escaped form, so an entity name the renderer
    // does not know would show up as literal text.
    for (char16_t u = 0x21; u < 0x250; ++u)
        if (u < 0x7F || u > 0xA0)
            tout += QChar(u);
    tout += QChar(0x20AC);
    tout += QChar(0x2122);
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>") + TexteEnHTML(tout) + QStringLiteral("</p>"));
    EXPECT_EQ(document.toRawText(), tout);
}

TEST(CouleurEnTexteHTML, OctetsRougeVertBleu)
{
    // Colours come out as '#' and six uppercase hex digits in red, green, blue order.
    // RGBCouleur(1, 0xAB, 0x0C) shows each byte padded to two digits, and a system colour still
    // gives a well-formed value.
    EXPECT_EQ(CouleurEnTexteHTML(clRed), QStringLiteral("#FF0000"));
    EXPECT_EQ(CouleurEnTexteHTML(CouleurAlerte), QStringLiteral("#C74200"));
    EXPECT_EQ(CouleurEnTexteHTML(clGreen), QStringLiteral("#008000"));
    EXPECT_EQ(CouleurEnTexteHTML(RGBCouleur(1, 0xAB, 0x0C)), QStringLiteral("#01AB0C"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")).match(CouleurEnTexteHTML(clWindowText)).hasMatch());
}

// --- Building the page ---

TEST(TJournal, LignesDuPage)
{
    // Each builder appends whole lines. Titre gives a new5 rule, an h1 of its lines joined by
    // <br/>, another rule and then an empty paragraph; SousTitre does the same with h2 and new7,
    // without the empty paragraph. The seven rule builders map in order to classes new1 to new7.
    TJournal j;
    j.LigneVide();
    j.Texte(QStringLiteral("Bonjour"));
    j.Texte(QStringLiteral("Attention"), clRed, fsBold | fsItalic);
    j.Texte(QStringList{QStringLiteral("un"), QStringLiteral("deux é")}, CouleurAlerte, fsBold);
    j.Titre(QStringLiteral("Contrôle"));
    j.Titre(QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2"));
    j.SousTitre(QStringLiteral("Sous"), QStringLiteral("titre"));
    j.LigneH100_1px();
    j.LigneH100_2px();
    j.LigneH100_3px();
    j.LigneH100_1px_Bleu();
    j.LigneH100_2px_Bleu();
    j.LigneH100_3px_Bleu();
    j.LigneH100_1px_Bleu_Clair();
    j.Lien_VRE(12);
    const QStringList attendu = {
        P(u"<p>&nbsp;</p>"),
        P(u"<p style=\"color:#000000\">Bonjour</p>"),
        P(u"<p style=\"color:#FF0000;font-weight:bold;font-style:italic\">Attention</p>"),
        P(u"<p style=\"color:#C74200;font-weight:bold\";>un<br/>deux &eacute;</p>"),
        P(u"<hr class=\"new5\">"),
        P(u"<h1>Contr&ocirc;le</h1>"),
        P(u"<hr class=\"new5\">"),
        P(u"<p>&nbsp;</p>"),
        P(u"<hr class=\"new5\">"),
        P(u"<h1>Ligne 1<br/>Ligne 2</h1>"),
        P(u"<hr class=\"new5\">"),
        P(u"<p>&nbsp;</p>"),
        P(u"<hr class=\"new7\">"),
        P(u"<h2>Sous<br/>titre</h2>"),
        P(u"<hr class=\"new7\">"),
        P(u"<hr class=\"new1\">"),
        P(u"<hr class=\"new2\">"),
        P(u"<hr class=\"new3\">"),
        P(u"<hr class=\"new4\">"),
        P(u"<hr class=\"new5\">"),
        P(u"<hr class=\"new6\">"),
        P(u"<hr class=\"new7\">"),
        P(u"<a href=\"QV_VRED12QV_VREF\">Localiser sur le sch&eacute;ma [ VRE 12 ]</a>"),
    };
    EXPECT_EQ(j.HTML, attendu);

    // The list form's odd ending still styles the paragraph.
    QTextDocument document;
    document.setHtml(j.HTML[3]);
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(0xC7, 0x42, 0x00));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(document.toPlainText(), P(u"un\ndeux é"));
    // An empty list throws EListError, so the list form needs at least one line.
    EXPECT_THROW(j.Texte(QStringList(), clBlack, 0), EListError);
}

TEST(TJournal, InsertionALaPositionMemorisee)
{
    TJournal j;
    j.Texte(QStringLiteral("a"));
    // MemoriserPositionInsertion keeps the current end, 1. Each insert puts its line there and
    // moves the position past it, so b1 and then the empty line land in order before c, and the
    // position ends at 3.
    j.MemoriserPositionInsertion();
    j.Texte(QStringLiteral("c"));
    j.TexteInsert(QStringLiteral("b1"), clBlack, 0);
    j.TexteInsert_LigneVide();
    ASSERT_EQ(j.HTML.size(), 4);
    EXPECT_EQ(j.HTML[1], QStringLiteral("<p style=\"color:#000000\">b1</p>"));
    EXPECT_EQ(j.HTML[2], QStringLiteral("<p>&nbsp;</p>"));
    EXPECT_EQ(j.HTML[3], QStringLiteral("<p style=\"color:#000000\">c</p>"));
    EXPECT_EQ(j.PositionInsertion, 3);

    j.EffacerTout();  // the position follows the emptied page
    EXPECT_EQ(j.PositionInsertion, 0);
    j.TexteInsert_LigneVide();
    // A position beyond the page's size makes TexteInsert throw EListError and add nothing,
    // leaving the one empty line.
    j.PositionInsertion = 5;
    EXPECT_THROW(j.TexteInsert(QStringLiteral("x"), clBlack, 0), EListError);
    EXPECT_EQ(j.HTML.size(), 1);
}

TEST(TJournal, TableauxDeMessages)
{
    TJournal j;
    // Tableau builds an 800px one-row table: an icon cell with the image name, and a text cell
    // with class tabN from the first argument, its lines escaped and joined by <br/>. With one or
    // two lines the icon cell is 50px wide.
    j.Tableau(2, QStringLiteral("Journal_Av.png"), QStringLiteral("Avertissement n° 1"), QStringLiteral("R1 & R2"));
    EXPECT_EQ(j.HTML.constLast(),
              P(u"<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:50px;\"><img "
                u"src=\"Journal_Av.png\"/></td><td style=\"width:750px;\"><p class=\"tab2\">Avertissement n&deg; "
                u"1<br/>R1 &amp; R2</p></td></tr></table>"));

    const struct
    {
        int Lignes;
        const char16_t* Icone;
        const char16_t* Texte;
    } formes[] = {
        {1, u"width:50px;", u"<p class=\"tab0\">L1</p>"},
        {3, u"width:30px;", u"<p class=\"tab0\">L1<br/>L2<br/>L3</p>"},
        {4, u"width:30px;", u"<p class=\"tab0\">L1<br/>L2<br/>L3<br/>L4</p>"},
        {5, u"width:30px;", u"<p class=\"tab0\">L1<br/>L2<br/>L3<br/>L4<br/>L5</p>"},
    };
    for (const auto& f : formes) {
        const QString i = QStringLiteral("x.png");
        // Tableau takes its lines as separate arguments, so the number of lines picks the
        // overload; from three lines on, the icon cell is 30px while the text cell stays 750px.
        switch (f.Lignes) {
        case 1:
            j.Tableau(0, i, QStringLiteral("L1"));
            break;
        case 3:
            j.Tableau(0, i, QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"));
            break;
        case 4:
            j.Tableau(0, i, QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4"));
            break;
        default:
            j.Tableau(0, i, QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4"),
                      QStringLiteral("L5"));
        }
        EXPECT_TRUE(j.HTML.constLast().contains(P(f.Icone))) << f.Lignes;
        EXPECT_TRUE(j.HTML.constLast().contains(QStringLiteral("style=\"width:750px;\"><p"))) << f.Lignes;
        EXPECT_TRUE(j.HTML.constLast().contains(P(f.Texte))) << f.Lignes;
    }
    // Tableau_Image uses a 30px icon cell and a 770px text cell for a single line.
    j.Tableau_Image(3, QStringLiteral("Coche_verte.png"), QStringLiteral("OK"));
    EXPECT_EQ(j.HTML.constLast(),
              P(u"<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" style=\"width:30px;\"><img "
                u"src=\"Coche_verte.png\"/></td><td style=\"width:770px;\"><p "
                u"class=\"tab3\">OK</p></td></tr></table>"));
}

TEST(TJournal, UnTexteHostileResteDuTexte)
{
    // A name read from a document ends up in titles, paragraphs and message
    // lines; whatever it holds, the page gains no tag, link or remote load.
    const QString hostiles[] = {
        QStringLiteral("<img src=http://x/a.png>"),
        QStringLiteral("\"><a href=\"http://x\">clic</a>"),
        QStringLiteral("R%2 %9 %0 %1"),
        QStringLiteral("<script>alert(1)</script>"),
    };
    for (const QString& h : hostiles) {
        TJournal j;
        j.Titre(h, h);
        j.SousTitre(h);
        j.Texte(h);
        j.Texte(QStringList{h, h}, clRed, fsBold);
        // The hostile text is also given as the icon name, and as every line of the five-line
        // form.
        j.Tableau(1, h, h, h, h, h, h);
        j.Tableau(1, QStringLiteral("http://x/evil.png"), h, h);
        const QString page = j.HTML.join(u'\n');
        EXPECT_FALSE(page.contains(QStringLiteral("<img src=http"))) << h.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("<a "))) << h.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("<script"))) << h.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("http://x/evil"))) << h.toStdString();
        // Exactly one img tag per Tableau call: whatever the icon name holds, it adds no other
        // tag.
        EXPECT_EQ(page.count(QStringLiteral("<img ")), 2) << h.toStdString();
        EXPECT_TRUE(page.contains(TexteEnHTML(h))) << h.toStdString();

        QTextDocument document;  // the renderer shows the name as written
        document.setHtml(page);
        EXPECT_TRUE(document.toPlainText().contains(h)) << h.toStdString();
    }
    TJournal j;
    j.Tableau(1, QStringLiteral("http://x/evil.png"), QStringLiteral("a"));
    // A URL given as icon keeps only the part after its last '/', so the image source is a bare
    // file name.
    EXPECT_TRUE(j.HTML.constLast().contains(QStringLiteral("<img src=\"evil.png\"/>")));
    // A placeholder in a caller's line is not replaced by the next line.
    j.Tableau(1, QStringLiteral("i.png"), QStringLiteral("R%2 %9"), QStringLiteral("B"));
    // The lines are escaped and joined as written; "%2" in one line is not filled with the next
    // line.
    EXPECT_TRUE(j.HTML.constLast().contains(QStringLiteral(">R%2 %9<br/>B</p>")));
}

TEST(ImagesPageJournal, NomsUneFoisChacun)
{
    const QStringList page = {
        QStringLiteral("<p>rien</p>"),
        QStringLiteral("<td><img src=\"Journal_Fa.png\"/></td>"),
        QStringLiteral("<td><img src=\"Journal_Av.png\"/></td><img src=\"autre.png\"/>"),
        QStringLiteral("<td><img src=\"Journal_Fa.png\"/></td>"),
        QStringLiteral("<img src=\"image.jpg\"/>"),
        QStringLiteral("<img src=\"../../etc/x.png\"/>"),
    };
    // Image names come in the order they first appear, each once, with their folders stripped:
    // "../../etc/x.png" gives x.png, and the .jpg image is left out.
    EXPECT_EQ(ImagesPageJournal(page), (QStringList{QStringLiteral("Journal_Fa.png"), QStringLiteral("Journal_Av.png"),
                                                    QStringLiteral("x.png")}));
}

// --- Locate links ---

TEST(TJournal, LiensDeLocalisation)
{
    // Lien_VRE registers each number it links on this page; ClickLien acts only on numbers
    // registered there.
    TJournal j;
    TChildFactice child;
    j.Lien_VRE(12);
    j.Lien_VRE(0);
    j.Lien_VRE(-3);

    EXPECT_TRUE(j.ClickLien(QStringLiteral("QV_VRED12QV_VREF")));  // no editor window yet: nothing, no navigation
    // From here ClickLien returns true whenever the target has the locate form, so the caller does
    // not navigate. It passes the number on only if it was made on this page and the digits stand
    // alone between the markers, with a leading '-' as the only sign.
    j.Child = &child;
    const struct
    {
        const char16_t* Cible;
        bool Localisation;
        const char16_t* Recu;  // nullptr: nothing reaches the editor window
    } cas[] = {
        {u"QV_VRED12QV_VREF", true, u"12"},
        {u"file:///tmp/QV_VRED0QV_VREF", true, u"0"},
        {u"QV_VRED-3QV_VREF", true, u"-3"},
        {u"QV_VRED13QV_VREF", true, nullptr},  // not a link of this page
        {u"QV_VREDabcQV_VREF", true, nullptr},
        {u"QV_VRED 12QV_VREF", true, nullptr},
        {u"QV_VRED+12QV_VREF", true, nullptr},
        {u"QV_VRED12", true, nullptr},
        {u"QV_VREDQV_VREF", true, nullptr},
        {u"QV_VRED99999999999QV_VREF", true, nullptr},
        {u"QV_VRED12);alert(1QV_VREF", true, nullptr},
        {u"http://x/", false, nullptr},
        {u"Journal_Fa.png", false, nullptr},
    };
    for (const auto& c : cas) {
        child.Liens.clear();
        EXPECT_EQ(j.ClickLien(P(c.Cible)), c.Localisation) << P(c.Cible).toStdString();
        EXPECT_EQ(child.Liens, c.Recu ? QStringList{P(c.Recu)} : QStringList()) << P(c.Cible).toStdString();
    }

    j.EffacerTout();  // a new page: the old links are gone
    child.Liens.clear();
    EXPECT_TRUE(j.ClickLien(QStringLiteral("QV_VRED12QV_VREF")));
    EXPECT_TRUE(child.Liens.isEmpty());

    TJournal autre(TSoft::MK);  // only this program's reports locate
    autre.Lien_VRE(1);
    autre.Child = &child;
    EXPECT_FALSE(autre.ClickLien(QStringLiteral("QV_VRED1QV_VREF")));
    EXPECT_TRUE(child.Liens.isEmpty());
}

// --- Error state ---

TEST_F(JournalGlobal, CompteursEtNumeros)
{
    // JournalOperationEnCours names the operation and resets the three counters and the abandon
    // flag.
    Erreur.Nombre = {4, 5, 6};
    Erreur.AbandonUser = true;
    JournalOperationEnCours(QStringLiteral("Contrôle"));
    EXPECT_EQ(Erreur.OpEnCours, QStringLiteral("Contrôle"));
    EXPECT_FALSE(Erreur.AbandonUser);
    EXPECT_EQ(JournalNombreErreurs(), 0);

    const qsizetype n = Journal.HTML.size();
    // Each message function raises its kind's counter first. With true, its number line starts
    // with the total of all counters at that moment: the importante message after two others reads
    // "3 - Erreur importante n° 1". With false the total is left out.
    JournalErreurFatale1(true, QStringLiteral("F1"));
    EXPECT_EQ(TexteNumeroErreurFatale(false), P(u"Erreur fatale n° 1"));
    EXPECT_EQ(TexteNumeroErreurFatale(true), P(u"1 - Erreur fatale n° 1"));
    JournalAvertissement2(false, QStringLiteral("A1"), QStringLiteral("A2"));
    JournalErreurImportante4(true, QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"),
                             QStringLiteral("I4"));
    JournalAvertissement1(true, QStringLiteral("A"));
    JournalAvertissement3(true, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    JournalErreurFatale3(false, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(Erreur.Nombre.Fatale, 2);
    EXPECT_EQ(Erreur.Nombre.Importante, 1);
    EXPECT_EQ(Erreur.Nombre.Avertissement, 3);
    EXPECT_EQ(JournalNombreErreurs(), 6);
    EXPECT_EQ(TexteNumeroErreurImportante(true), P(u"6 - Erreur importante n° 1"));
    EXPECT_EQ(TexteNumeroAvertissement(false), P(u"Avertissement n° 3"));

    // Each message: an empty line, then its table with the number text first.
    const QStringList l = Depuis(n);
    // Six messages, each an empty paragraph followed by one table line, make twelve lines.
    ASSERT_EQ(l.size(), 12);
    const struct
    {
        // Fatal errors and important errors use class tab1 and warnings tab2, each kind with its
        // own icon.
        int Ligne;
        const char16_t* Classe;
        const char16_t* Icone;
        const char16_t* Texte;
    } attendu[] = {
        {1, u"tab1", u"Journal_Fa.png", u"1 - Erreur fatale n&deg; 1<br/>F1</p>"},
        {3, u"tab2", u"Journal_Av.png", u"Avertissement n&deg; 1<br/>A1<br/>A2</p>"},
        {5, u"tab1", u"Journal_Er.png", u"3 - Erreur importante n&deg; 1<br/>I1<br/>I2<br/>I3<br/>I4</p>"},
        {7, u"tab2", u"Journal_Av.png", u"4 - Avertissement n&deg; 2<br/>A</p>"},
        {9, u"tab2", u"Journal_Av.png", u"5 - Avertissement n&deg; 3<br/>A<br/>B<br/>C</p>"},
        {11, u"tab1", u"Journal_Fa.png", u">Erreur fatale n&deg; 2<br/>a<br/>b<br/>c</p>"},
    };
    for (const auto& a : attendu) {
        EXPECT_EQ(l[a.Ligne - 1], QStringLiteral("<p>&nbsp;</p>"));
        EXPECT_TRUE(l[a.Ligne].contains(QStringLiteral("class=\"") + P(a.Classe) + u'"')) << a.Ligne;
        EXPECT_TRUE(l[a.Ligne].contains(QStringLiteral("src=\"") + P(a.Icone) + u'"')) << a.Ligne;
        EXPECT_TRUE(l[a.Ligne].contains(P(a.Texte))) << l[a.Ligne].toStdString();
    }
}

TEST_F(JournalGlobal, BilanSelonCeQuiAEteTrouve)
{
    const QString vide = QStringLiteral("<p>&nbsp;</p>");
    const QString rouge = QStringLiteral("<p style=\"color:#FF0000;font-weight:bold\">");
    const QString alerte = QStringLiteral("<p style=\"color:#C74200;font-weight:bold\">");
    const QString vert = QStringLiteral("<p style=\"color:#008000\">");
    const struct
    {
        TNombreErreurs Nombre;
        bool Abandon;
        QStringList Compteurs;  // the four count lines
        QStringList Fin;        // the lines after the empty line that follows them
    } cas[] = {
        {{0, 0, 0},
         false,
         {QStringLiteral(
              "<p style=\"color:#000000;font-weight:bold\">Nombre de points &agrave; v&eacute;rifier: 0</p>"),
          vert + QStringLiteral(" -  Nombre d'erreurs fatales: 0</p>"),
          vert + QStringLiteral(" -  Nombre d'erreurs importantes: 0</p>"),
          vert + QStringLiteral(" -  Nombre d'avertissements: 0</p>")},
         {QStringLiteral("<table style=\"width:800px;border-width:0;\"><tr><td align= \"center\" "
                         "style=\"width:30px;\"><img src=\"Coche_verte.png\"/></td><td style=\"width:770px;\"><p "
                         "class=\"tab3\">Op&eacute;ration achev&eacute;e avec SUCCES</p></td></tr></table>"),
          vide}},
        {{0, 0, 1},
         false,
         {alerte + QStringLiteral("Nombre de points &agrave; v&eacute;rifier: 1</p>"),
          vert + QStringLiteral(" -  Nombre d'erreurs fatales: 0</p>"),
          vert + QStringLiteral(" -  Nombre d'erreurs importantes: 0</p>"),
          alerte + QStringLiteral(" -  Nombre d'avertissements: 1</p>")},
         {alerte + QStringLiteral("PRESENCE D'AVERTISSEMENTS:</p>"),
          alerte + QStringLiteral("L'op&eacute;ration en cours est achev&eacute;e.</p>"),
          alerte + QStringLiteral("(A vous d'ignorer ou non les avertissements)</p>")}},
        {{0, 2, 1},
         false,
         {rouge + QStringLiteral("Nombre de points &agrave; v&eacute;rifier: 3</p>"),
          vert + QStringLiteral(" -  Nombre d'erreurs fatales: 0</p>"),
          rouge + QStringLiteral(" -  Nombre d'erreurs importantes: 2</p>"),
          alerte + QStringLiteral(" -  Nombre d'avertissements: 1</p>")},
         {rouge + QStringLiteral("PRESENCE D'ERREURS IMPORTANTES:</p>"),
          rouge + QStringLiteral("L'op&eacute;ration en cours est achev&eacute;e,</p>"),
          rouge + QStringLiteral("mais son r&eacute;sultat n'est pas garanti.</p>")}},
        {{1, 1, 0},
         true,
         {rouge + QStringLiteral("Nombre de points &agrave; v&eacute;rifier: 2</p>"),
          rouge + QStringLiteral(" -  Nombre d'erreurs fatales: 1</p>"),
          rouge + QStringLiteral(" -  Nombre d'erreurs importantes: 1</p>"),
          vert + QStringLiteral(" -  Nombre d'avertissements: 0</p>")},
         {rouge + QStringLiteral("PRESENCE D'ERREURS FATALES:</p>"),
          rouge
              + QStringLiteral(
                  "L'op&eacute;ration en cours est inachev&eacute;e, ou non r&eacute;alis&eacute;e.</p>")}},
    };
    // The summary is an empty line, a rule, a table naming the operation with its text escaped, a
    // rule, an abandon line when set, and then the total line. After those come an empty line, the
    // three count lines, another empty line and a conclusion chosen by the worst kind present.
    for (const auto& c : cas) {
        Journal.EffacerTout();
        JournalOperationEnCours(QStringLiteral("Contrôle <électrique>"));
        // Each count line is green at zero, red for fatal and important errors, and in the alert
        // colour for warnings. The total line is black at zero, alert-coloured with only warnings,
        // red otherwise. With one fatal and one important error, the fatal conclusion wins.
        Erreur.Nombre = c.Nombre;
        Erreur.AbandonUser = c.Abandon;
        JournalBilan();
        const QStringList& l = Journal.HTML;
        QStringList attendu = {vide, QStringLiteral("<hr class=\"new3\">")};
        // This check makes sure l[2] exists before its content is checked.
        ASSERT_GE(l.size(), 4);
        EXPECT_TRUE(l[2].contains(QStringLiteral("src=\"Journal_Bilan.png\"")));
        EXPECT_TRUE(l[2].contains(QStringLiteral(
            "class=\"tab0\">Bilan des erreurs &amp; avertissements<br/>[ Contr&ocirc;le &lt;&eacute;lectrique&gt; ]</p>")))
            << l[2].toStdString();
        // The table line is copied into the expected list once its icon and text are checked, so
        // the full comparison covers the lines around it.
        attendu << l[2] << QStringLiteral("<hr class=\"new3\">");
        if (c.Abandon)
            attendu << rouge + QStringLiteral(" - Abandon par l'utilisateur - </p>") << vide;
        attendu << c.Compteurs[0] << vide << c.Compteurs.mid(1) << vide << c.Fin;
        EXPECT_EQ(l, attendu);
    }
}

// --- Reports with their files ---

TEST_F(JournalGlobal, RapportCompletAvecSesFichiers)
{
    TAffichageFactice affichage;
    // DefinirAffichage connects the fake window, so later clears, pages and requests reach it.
    Journal.DefinirAffichage(&affichage);
    Journal.SetCaptionFiche(TSoft::DV);
    EXPECT_EQ(affichage.Legende, QStringLiteral("Journal ( Dravolin )"));

    // The folder, the template and the page file all sit under one special folder; the page file
    // is named after the program passed to SetCaptionFiche.
    const QString dossier = Dossiers.Special(46) + QStringLiteral("Ferolane/journal/");
    EXPECT_EQ(Journal.Dossier(), dossier);
    EXPECT_EQ(Journal.FichierEnTete(), dossier + QStringLiteral("Journal_EnTete.htm"));
    EXPECT_EQ(Journal.FichierPage(), dossier + QStringLiteral("Journal_Dravolin.htm"));

    Journal.EffacerTout();
    EXPECT_EQ(affichage.Effacements, 1);
    // SetEnTete installs the template and icons on first use and copies the template into HTML up
    // to <body>. It then adds nine header lines: a rule and a title table naming the operation and
    // only the file's name, escaped. Then come another rule, five italic lines (version,
    // operation, full path, page file and creation date) and a thin rule.
    Journal.SetEnTete(TSoft::DV, QStringLiteral("/home/u/plans/carte <1>.dv5"), QStringLiteral("Contrôle des règles"));
    // The template and the icons were installed on first use.
    for (const char* nom : {"Journal_EnTete.htm", "Journal_Jo.png", "Journal_Fa.png", "Journal_Er.png",
                            "Journal_Av.png", "Journal_Bilan.png", "Coche_verte.png"})
        EXPECT_TRUE(QFileInfo(dossier + QLatin1String(nom)).isFile()) << nom;

    const QStringList& h = Journal.HTML;
    const qsizetype corps = h.indexOf(QStringLiteral("<body>"));
    ASSERT_GT(corps, 0);
    EXPECT_EQ(h.constFirst(), QStringLiteral("<!DOCTYPE html>"));
    // The copied template defines the p.tab0 to tab3 and hr.new1 to new7 rules that the builders'
    // classes refer to.
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(h.join(u'\n').contains(QStringLiteral("p.tab%1").arg(i)));
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(h.join(u'\n').contains(QStringLiteral("hr.new%1").arg(i)));
    const QStringList entete = h.mid(corps + 1);
    const QString italique = QStringLiteral("<p style=\"color:#000000;font-style:italic\">");
    ASSERT_EQ(entete.size(), 9);
    EXPECT_EQ(entete[0], QStringLiteral("<hr class=\"new3\">"));
    EXPECT_TRUE(entete[1].contains(QStringLiteral("src=\"Journal_Jo.png\"")));
    EXPECT_TRUE(entete[1].contains(
        QStringLiteral("class=\"tab0\">Dravolin: Contr&ocirc;le des r&egrave;gles<br/>(  carte &lt;1&gt;.dv5 )</p>")));
    EXPECT_EQ(entete[2], QStringLiteral("<hr class=\"new3\">"));
    EXPECT_EQ(entete[3],
              italique + QStringLiteral("  Dravolin ( ") + TexteVersion(VersionLogiciel) + QStringLiteral(" )</p>"));
    EXPECT_EQ(entete[4], italique + QStringLiteral("  Op&eacute;ration: Contr&ocirc;le des r&egrave;gles</p>"));
    EXPECT_EQ(entete[5], italique + QStringLiteral("  Fichier: /home/u/plans/carte &lt;1&gt;.dv5</p>"));
    EXPECT_EQ(entete[6], italique + QStringLiteral("  Fichier Journal: ") + TexteEnHTML(Journal.FichierPage())
                             + QStringLiteral("</p>"));
    // The date follows the format set in SetUp, followed by the time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<p style=\"color:#000000;font-style:italic\">  Date de "
                                                  "cr&eacute;ation: \\S+ \\d\\d/\\d\\d/\\d{4} &agrave; "
                                                  "\\d\\d:\\d\\d:\\d\\d</p>$"))
                    .match(entete[7])
                    .hasMatch())
        << entete[7].toStdString();
    EXPECT_EQ(entete[8], QStringLiteral("<hr class=\"new1\">"));

    JournalOperationEnCours(QStringLiteral("Contrôle"));
    JournalBilan();
    // TerminerFin(true) closes the page with </body></html> and writes it as UTF-8 with CRLF after
    // each line. It shows the page once along with its folder, then asks to show the window and go
    // to its end.
    EXPECT_TRUE(Journal.TerminerFin(true));
    EXPECT_EQ(Journal.HTML.mid(Journal.HTML.size() - 2),
              (QStringList{QStringLiteral("</body>"), QStringLiteral("</html>")}));
    QFile page(Journal.FichierPage());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(page.readAll()), Journal.HTML.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_EQ(affichage.Pages.size(), 1);
    EXPECT_EQ(affichage.Pages[0], Journal.HTML.join(u'\n'));
    EXPECT_EQ(affichage.Dossier, dossier);
    EXPECT_EQ(affichage.Demandes, (QStringList{QStringLiteral("montrer"), QStringLiteral("fin")}));

    // A second report without clearing: no second template, the lines follow
    // the first report's end.
    const qsizetype n = Journal.HTML.size();
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Liste"));
    EXPECT_EQ(Journal.HTML.count(QStringLiteral("<!DOCTYPE html>")), 1);
    EXPECT_EQ(Journal.HTML[n - 1], QStringLiteral("</html>"));
    // With no file, both the title and the Fichier line say that the operation is not tied to a
    // file.
    EXPECT_TRUE(Journal.HTML[n + 1].contains(
        QStringLiteral("Dravolin: Liste<br/>(  Op&eacute;ration non li&eacute;e &agrave; un fichier )")));
    EXPECT_EQ(Journal.HTML[n + 5],
              italique + QStringLiteral("  Fichier: Op&eacute;ration non li&eacute;e &agrave; un fichier</p>"));
}

TEST_F(JournalGlobal, FichiersInstallesSansEcraser)
{
    const QString dossier = Dossiers.Racine() + QStringLiteral("j/");
    ASSERT_TRUE(QDir().mkpath(dossier));
    QFile perso(dossier + QStringLiteral("Journal_EnTete.htm"));
    ASSERT_TRUE(perso.open(QIODevice::WriteOnly));
    perso.write("<html><body>\n");
    perso.close();

    // Installing creates the folder and copies the template and icons, leaving a file already
    // there untouched; the icons copied are valid images and writable.
    EXPECT_TRUE(InstallerFichiersJournal(dossier));
    perso.open(QIODevice::ReadOnly);
    EXPECT_EQ(perso.readAll(), QByteArray("<html><body>\n"));  // the user's own template stays
    for (const char* nom : {"Journal_Jo.png", "Journal_Fa.png", "Journal_Er.png", "Journal_Av.png", "Journal_Bilan.png",
                            "Coche_verte.png"}) {
        const QString f = dossier + QLatin1String(nom);
        EXPECT_FALSE(QImage(f).isNull()) << nom;
        EXPECT_TRUE(QFileInfo(f).isWritable()) << nom;
    }
    // A folder that cannot be made: false, nothing raised.
    QFile bouchon(Dossiers.Racine() + QStringLiteral("fichier"));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    // A plain file stands where a folder of the path should be made.
    EXPECT_FALSE(InstallerFichiersJournal(Dossiers.Racine() + QStringLiteral("fichier/journal/")));
}

TEST_F(JournalGlobal, EcrituresQuiEchouentNeLaissentRienDeVide)
{
    // Icons that cannot be written are not left empty (they would never be
    // replaced): the next run installs them whole.
    const QString dossier = Dossiers.Racine() + QStringLiteral("j/");
    {
        // A 16-byte cap makes every icon write fail; none is left in the folder, not even empty.
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        EXPECT_FALSE(InstallerFichiersJournal(dossier));
    }
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList());
    // Without the cap, the same call installs every icon whole.
    EXPECT_TRUE(InstallerFichiersJournal(dossier));
    EXPECT_FALSE(QImage(dossier + QStringLiteral("Journal_Jo.png")).isNull());

    // A page that cannot be written: false, the reason told, the last page kept.
    TEnregistreurMessages messages;
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
    // The first page is written; its bytes are kept to compare after the failed write.
    ASSERT_TRUE(Journal.Terminer(false));
    const QString page = Journal.FichierPage();
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ancienne = f.readAll();
    f.close();
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Autre"));
    {
        TTailleLimitee limite(16);
        // Under the cap, Terminer returns false, the page on disk stays the last one written, and
        // one warning names the page and the cause.
        EXPECT_FALSE(Journal.Terminer(false));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ancienne);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(page));
    EXPECT_TRUE(messages.Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << messages.Messages[0].Texte.toStdString();
}

TEST_F(JournalGlobal, ModeleIntrouvableEtPageNonEcrite)
{
    // A file where the journal folder should be: the template can be neither
    // installed nor read, and the page cannot be written.
    const QString donnees = Dossiers.Special(46) + QStringLiteral("Ferolane/");
    ASSERT_TRUE(QDir().mkpath(donnees));
    QFile bouchon(donnees + QStringLiteral("journal"));
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    TEnregistreurMessages messages;
    TAffichageFactice affichage;
    Journal.DefinirAffichage(&affichage);

    // With the template out of reach, the page starts with a bare doctype and body. An important
    // error, counted, then names the template path and says the report is simplified.
    Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
    ASSERT_GE(Journal.HTML.size(), 4);
    EXPECT_EQ(Journal.HTML[0], QStringLiteral("<!DOCTYPE html>"));
    EXPECT_EQ(Journal.HTML[1], QStringLiteral("<body>"));
    EXPECT_EQ(Journal.HTML[2], QStringLiteral("<p>&nbsp;</p>"));
    EXPECT_TRUE(Journal.HTML[3].contains(QStringLiteral("src=\"Journal_Er.png\"")));
    EXPECT_TRUE(Journal.HTML[3].contains(
        QStringLiteral("1 - Erreur importante n&deg; 1<br/>") + TexteEnHTML(Journal.FichierEnTete())
        + QStringLiteral(": <br/>Ce fichier est introuvable<br/>Ce Journal n'est donc pas format&eacute; "
                         "normalement,<br/>et son affichage est simplifi&eacute;.</p>")));
    EXPECT_EQ(Erreur.Nombre.Importante, 1);

    // The page cannot be written either: Terminer returns false with one warning, and the page is
    // still shown, but without show or scroll requests.
    EXPECT_FALSE(Journal.Terminer(false));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Kind, mtWarning);
    EXPECT_TRUE(messages.Messages[0].Texte.contains(Journal.FichierPage()));
    EXPECT_EQ(affichage.Pages.size(), 1);  // shown all the same
    EXPECT_TRUE(affichage.Demandes.isEmpty());
}

TEST_F(JournalGlobal, DureeEtSeparateurDecimal)
{
    // A duration report is three lines: an empty paragraph, the duration line and another empty
    // paragraph.
    const auto duree = [](const QString& texte) {
        return QStringList{QStringLiteral("<p>&nbsp;</p>"),
                           QStringLiteral("<p style=\"color:#000000\">Dur&eacute;e du calcul: ") + texte
                               + QStringLiteral("</p>"),
                           QStringLiteral("<p>&nbsp;</p>")};
    };
    {
        // Without the wait window: timed by the program's clock from the
        // report's start, hours of the day only.
        THorlogeFixe horloge(QDateTime(QDate(2024, 3, 1), QTime(23, 0, 0)));
        // SetEnTete notes the start time from the fixed clock.
        Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
        // Moving 24 h plus 3723 s ahead gives 25h02mn03s elapsed; only the time-of-day part shows,
        // 01h02mn03s.
        horloge.Quand = horloge.Quand.addSecs(24 * 3600 + 3723);
        // The page is cleared so that HTML holds only StopTime's lines; the start time survives
        // EffacerTout.
        Journal.EffacerTout();
        Journal.StopTime();
        EXPECT_EQ(Journal.HTML, duree(QStringLiteral("01h02mn03s")));
    }
    {
        // The wait window's chronometer, when installed, is restarted by a
        // report and gives the elapsed time.
        int demarrages = 0;
        // Each TGardeService stands in for its service while in scope: one counts chronometer
        // starts, the other returns a fixed duration text.
        TGardeService demarrer(ServiceDemarrerChronometre(), [&] { ++demarrages; });
        TGardeService dureeDuCalcul(ServiceDureeDuCalcul(),
                                    [](const QDateTime&) { return QStringLiteral("Durée du calcul: 00h00mn07s"); });
        Journal.EffacerTout();
        Journal.SetEnTete(TSoft::DV, QString(), QStringLiteral("Essai"));
        EXPECT_EQ(demarrages, 1);
        Journal.EffacerTout();
        // The duration comes from the service's text, escaped, instead of the clock.
        Journal.StopTime();
        EXPECT_EQ(Journal.HTML, duree(QStringLiteral("00h00mn07s")));
    }

    Journal.EffacerTout();
    // Four lines: the second is the h2 title saying where the setting lives, the fourth names the
    // system's decimal separator as a comma, a point or another character.
    Journal.AfficherDecimalSeparator();
    ASSERT_EQ(Journal.HTML.size(), 4);
    EXPECT_EQ(Journal.HTML[1],
              QStringLiteral("<h2>Information: Configuration du s&eacute;parateur d&eacute;cimal<br/>"
                             "Panneau de configuration / Options r&eacute;gionales / S&eacute;parateur "
                             "d&eacute;cimal</h2>"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<p style=\"color:#000000\">(, \\( Virgule|\\. \\( Point|.+ \\( "
                                                  "Autre caract&egrave;re) \\)</p>$"))
                    .match(Journal.HTML[3])
                    .hasMatch())
        << Journal.HTML[3].toStdString();
}
