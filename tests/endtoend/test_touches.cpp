// Keys while the move tool carries a symbol or a part is pasted, through the
// window with two documents side by side: a key that runs a command waits
// for the carry ("Terminer l'action en cours") or ends it first, the mirror
// keys act on the carried symbol, Escape gives the document back, and no
// tool button stays down without its mode. Then a wired resistor carried,
// mirrored and put down, then mirrored again in place: the SPICE netlist
// joins the same pins after each; a resistor moved across a short wire
// ending on a label stays on the label's net.

#include "programme.h"

#include "foundation/journal.h"
#include "foundation/option.h"
#include "foundation/ui/scrollboxpaint.h"
#include "generateurschema.h"
#include "schematic/broche.h"
#include "schematic/commandesnetlist.h"
#include "schematic/connexion.h"
#include "schematic/contextereseau.h"
#include "schematic/labele.h"
#include "schematic/netlistcommun.h"
#include "schematic/schema.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>

#include <string_view>

namespace {

using namespace e2e;

// The ladder of GenererSchemaFeuillesA4: resistor k of row r has its origin
// at (2000 + 1800 k, 2400 + 1800 r), its pins there and 1200 to the right,
// its body from 300 to 900 right of it, 150 above and below; nothing lies
// below the last row.
constexpr TPoint R1(2000, 2400);
constexpr TPoint CoinR1a(1700, 1600);
constexpr TPoint CoinR1b(3500, 3100);
constexpr TPoint Libre(3000, 8000);

TPoint Bord(TPoint AOrigine)
{
    // The top edge of a resistor's body, where a user picks it.
    return TPoint(AOrigine.X + 600, AOrigine.Y - 150);
}

/// A character key on the editor window's focused widget (its drawing area
/// when the focus is elsewhere).
void Caractere(TChild& C, char AK)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || (w != &C && !C.isAncestorOf(w)))
        w = C.SB->viewport();
    QTest::keyClick(w, AK);
}

QString Statut()
{
    return Fenetre().Pan3->text();
}

bool BoutonEnfonce(const QString& ANom)
{
    const QAction* a = Fenetre().Element(ANom);
    return a && a->isChecked();
}

/// The nets of a SPICE netlist as the element pins each joins ("R1.2"), a
/// named node with its name ("OUT: R92.1"): the numbers of the others follow
/// the order of the wires, which a move may change.
QStringList ReseauxCIR(const QString& AChemin)
{
    QMap<QString, QStringList> noeuds;
    for (const QByteArray& ligne : Octets(AChemin).split('\n')) {
        const QStringList t = QString::fromLatin1(ligne).trimmed().split(u' ', Qt::SkipEmptyParts);
        // Resistors only: two nodes, then the value.
        if (t.size() < 4 || !t[0].startsWith(u'R'))
            continue;
        for (int k = 1; k <= 2; ++k)
            noeuds[t[k]] << t[0] + u'.' + QString::number(k);
    }
    QStringList r;
    for (auto n = noeuds.begin(); n != noeuds.end(); ++n) {
        QStringList p = n.value();
        p.sort();
        // A node named by a label or a supply keeps its name.
        static const QRegularExpression numero(QStringLiteral("^N\\d+$"));
        r << (numero.match(n.key()).hasMatch() ? QString() : n.key() + QStringLiteral(": ")) + p.join(u' ');
    }
    r.sort();
    return r;
}

/// Writes the SPICE netlist with Transfer > "Créer un fichier CIR": its nets,
/// empty when no file was written.
QStringList CreerCIR(TChild& C)
{
    const QString cir = NomFichierCIR(*C.Sch);
    QFile::remove(cir);
    Journal.EffacerTout();
    if (!CliquerMenu(QStringLiteral("M460")))
        return {};
    EXPECT_FALSE(Journal.HTML.join(u' ').contains(QStringLiteral("Label mal placé")));
    return QFileInfo(cir).isFile() ? ReseauxCIR(cir) : QStringList();
}

class TouchesTest : public EchelleTest
{
protected:
    TouchesTest() : EchelleTest(QStringLiteral("touches")) {}

    /// The move tool of `A` takes its resistor R1 and carries it 1000 down.
    static void PorterR1(TChild& A)
    {
        Activer(A);
        ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
        ASSERT_EQ(A.GetMode(), mDeplacer);
        TZone za(A);
        za.Clic(Bord(R1));
        ASSERT_EQ(A.GetIndiceDep(), 60);
        za.Aller(TPoint(Bord(R1).X, Bord(R1).Y + 1000));
    }
};

// A resistor carried by the move tool in the first of two documents: every
// key that runs a command waits, "m" mirrors the carried resistor, Escape
// gives the document back. "," without a carry ends the move tool with its
// button. A part pasted into the second document: "w" drops it before
// copying the whole sheet, so the next click pastes nothing.
TEST_F(TouchesTest, ToucheDansUnPortDeDeuxDocuments)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M42")));
    const int symboles = b->Sch->ListS.Count();
    const QStringList lignesA = essai::Lignes(*a->Sch);
    const QStringList lignesB = essai::Lignes(*b->Sch);

    ASSERT_NO_FATAL_FAILURE(PorterR1(*a));
    ASSERT_TRUE(a->GetValide());
    for (const char k : {'n', ',', 'j', 'D', 'R', 'w', 'x', 'o'}) {
        SCOPED_TRACE(std::string(1, k));
        Exterieur().Vider();
        Fenetre().Pan3->clear();
        Caractere(*a, k);
        EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
        EXPECT_EQ(a->GetMode(), mDeplacer);
        EXPECT_TRUE(a->GetValide()) << "still carried";
        EXPECT_TRUE(BoutonEnfonce(QStringLiteral("dxBB600")));
        EXPECT_TRUE(Exterieur().Dialogues.isEmpty()) << Exterieur().Dialogues.join(u' ').toStdString();
        EXPECT_TRUE(Exterieur().Messages.empty()) << Exterieur().Textes().join(u'|').toStdString();
    }
    const TSymbole* r = a->Sch->ListS.GetSymbole(0);
    const TPoint broche2 = r->LBr.Broche(1)->Pos;
    Caractere(*a, 'm');
    EXPECT_EQ(r->LBr.Broche(1)->Pos.X, 2 * r->Origine.X - broche2.X) << "the carried resistor is mirrored";
    Capturer(QStringLiteral("touches_miroir_porte"));
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(a->GetValide());
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA) << "the document as the carry found it";
    EXPECT_EQ(essai::Lignes(*b->Sch), lignesB);

    // No carry: the library browser ends the move tool, its button too.
    Exterieur().Vider();
    Caractere(*a, ',');
    EXPECT_TRUE(Exterieur().Dialogues.join(u' ').contains(QStringLiteral("TDlg135")))
        << Exterieur().Dialogues.join(u' ').toStdString();
    EXPECT_EQ(a->GetMode(), mNul);
    EXPECT_FALSE(BoutonEnfonce(QStringLiteral("dxBB600"))) << "no button down without its mode";

    // A part of A pasted into B; "w" while it follows the mouse.
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M61")));
    Rectangle(*a, CoinR1a, CoinR1b);
    Touche(Qt::Key_Escape);
    Activer(*b);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M62")));
    TZone zb(*b);
    zb.Aller(Libre);
    ASSERT_TRUE(b->GetValide());
    Caractere(*b, 'w');
    EXPECT_FALSE(b->GetValide()) << "the paste is dropped";
    zb.Aller(TPoint(Libre.X + 1000, Libre.Y));
    zb.Clic(TPoint(Libre.X + 1000, Libre.Y));
    EXPECT_EQ(b->Sch->ListS.Count(), symboles) << "nothing pasted";
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA);
    Touche(Qt::Key_Escape);
}

// Every other route to a command while the move tool carries a resistor in
// the first of two documents: a tool button, the pressed move button itself,
// a tool that opens a dialog, the menu, the action popup and a key wait with
// "Terminer l'action en cours", the move button staying down alone, and so
// do the hand-overs of a second start (the carried document, another one);
// a view button acts. Escape gives back the document as the carry found it,
// and the document handed over then opens.
TEST_F(TouchesTest, ChaqueRouteAttendLaFinDuPort)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    const QString docC = Dossier + QStringLiteral("/c.dv5");
    {
        auto s = GenererSchemaFeuillesA4(1, 1, 1);
        s->FileName = docC;
        s->EcrireFichier();
    }
    const QStringList lignesA = essai::Lignes(*a->Sch);
    const QStringList lignesB = essai::Lignes(*b->Sch);

    ASSERT_NO_FATAL_FAILURE(PorterR1(*a));
    const TPoint porte = a->Sch->ListS.GetSymbole(0)->Origine;
    ASSERT_NE(porte, R1);

    const auto attend = [&](const char* ARoute) {
        SCOPED_TRACE(ARoute);
        EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
        EXPECT_EQ(Editeur(), a);
        EXPECT_EQ(a->GetMode(), mDeplacer);
        EXPECT_TRUE(a->GetValide()) << "still carried";
        EXPECT_EQ(a->Sch->ListS.GetSymbole(0)->Origine, porte);
        for (const char* bouton : {"dxBB600", "dxBB400", "dxBB601", "dxBB901"})
            EXPECT_EQ(BoutonEnfonce(QString::fromLatin1(bouton)), bouton == std::string_view("dxBB600")) << bouton;
        EXPECT_TRUE(Exterieur().Dialogues.isEmpty()) << Exterieur().Dialogues.join(u' ').toStdString();
        Exterieur().Vider();
        Fenetre().Pan3->clear();
    };
    Exterieur().Vider();
    Fenetre().Pan3->clear();
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB400")));
    attend("tool button");
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    attend("the move button, pressed again");
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB901")));
    attend("a tool with a dialog");
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M61")));
    attend("menu");
    {
        QMenu* popup = Fenetre().findChild<QMenu*>(QStringLiteral("dxBarPopupMenuAction"));
        ASSERT_NE(popup, nullptr);
        QAction* effacer = Fenetre().Element(QStringLiteral("dxBB601"));
        ASSERT_TRUE(popup->actions().contains(effacer));
        popup->popup(a->mapToGlobal(QPoint(100, 100)));
        ASSERT_TRUE(Attendre([&] { return popup->isVisible(); }, 3000));
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(effacer).center());
        ASSERT_TRUE(Attendre([&] { return !popup->isVisible(); }, 3000));
    }
    attend("action popup");
    Caractere(*a, 'j');
    attend("key");

    // Hand-overs of a second start wait too, and are served once the carry
    // ends.
    Fenetre().DemandeAutreInstance(a->Sch->FileName);
    QApplication::processEvents();
    attend("hand-over of the carrying window's document");
    Fenetre().DemandeAutreInstance(docC);
    QApplication::processEvents();
    attend("hand-over of another document");
    EXPECT_EQ(Fenetre().Childs().size(), 2);

    // The view acts; the resistor is still carried where it was.
    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB203")));
    EXPECT_TRUE(a->GetValide());
    EXPECT_EQ(a->Sch->ListS.GetSymbole(0)->Origine, porte);
    TZone(*a).Aller(TPoint(Bord(R1).X, Bord(R1).Y + 1400));
    Touche(Qt::Key_Escape);
    EXPECT_FALSE(a->GetValide());
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA) << "the document as the carry found it";
    EXPECT_EQ(essai::Lignes(*b->Sch), lignesB);
    ASSERT_TRUE(Attendre([] { return Fenetre().Childs().size() == 3; })) << "the document handed over opens";
    EXPECT_EQ(Editeur()->Sch->FileName, docC);
}

// The start page shows through beside documents that are not maximised: its
// recent file (a name with "&"), that file's preview, its recent folder and a
// right press on the empty area wait for the move tool's carry in the first
// of two documents as the File menu does; none opens a window that would
// take the keys from the carry. Once Escape gave the document back, the
// recent file opens.
TEST_F(TouchesTest, LaPageDeDepartAttendLaFinDuPort)
{
    TChild* a = Ouvrir(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    TChild* b = Ouvrir(QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    const QString docRD = Dossier + QStringLiteral("/R&D.dv5");
    ASSERT_NE(Ouvrir(QStringLiteral("R&D")), nullptr);
    ASSERT_TRUE(CliquerMenu(QStringLiteral("M06")));
    ASSERT_TRUE(Attendre([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Fenetre().Childs().size() == 2;
    }));
    TMDI& m = Fenetre();
    ASSERT_EQ(Options.ListeDernierFichier[1], docRD);
    // Tall enough for the recent folders below the recent files.
    const QSize taille = m.size();
    const auto remettre = qScopeGuard([&m, taille] { m.resize(taille); });
    m.resize(taille.width(), taille.height() + 200);
    // The two documents side by side on the left, as a user leaves them.
    int y = 0;
    for (TChild* c : {a, b}) {
        auto* sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showNormal();
        sub->setGeometry(0, y, 320, 330);
        y += 340;
    }
    QApplication::processEvents();
    const QStringList lignesA = essai::Lignes(*a->Sch);
    const QStringList lignesB = essai::Lignes(*b->Sch);

    ASSERT_NO_FATAL_FAILURE(PorterR1(*a));
    ASSERT_TRUE(a->GetValide());
    const TPoint porte = a->Sch->ListS.GetSymbole(0)->Origine;

    QWidget* page = m.ZoneMDI->viewport();
    // A press where the user sees the start page's widget (nothing for the
    // empty area): no document window lies over it.
    const auto presser = [&](QWidget* AWidget, QPoint APoint, Qt::MouseButton ABouton) {
        ASSERT_EQ(page->childAt(AWidget->mapTo(page, APoint)), AWidget == page ? nullptr : AWidget);
        Exterieur().Vider();
        m.Pan3->clear();
        QTest::mouseClick(AWidget, ABouton, {}, APoint);
        QApplication::processEvents();
        EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
        EXPECT_EQ(m.Childs().size(), 2);
        EXPECT_EQ(Editeur(), a);
        EXPECT_EQ(a->GetMode(), mDeplacer);
        EXPECT_TRUE(a->GetValide()) << "still carried";
        EXPECT_EQ(a->Sch->ListS.GetSymbole(0)->Origine, porte);
        EXPECT_TRUE(Exterieur().Dialogues.isEmpty()) << Exterieur().Dialogues.join(u' ').toStdString();
    };
    const auto centre = [](QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); };
    {
        SCOPED_TRACE("recent file");
        ASSERT_EQ(m.LabelF[0]->text(), docRD);
        presser(m.LabelF[0], QPoint(5, m.LabelF[0]->height() / 2), Qt::LeftButton);
    }
    {
        SCOPED_TRACE("its preview");
        ASSERT_TRUE(m.ImAF[0]->isVisible());
        presser(m.ImAF[0], centre(m.ImAF[0]), Qt::LeftButton);
    }
    {
        SCOPED_TRACE("recent folder");
        ASSERT_TRUE(m.LabelD[0]->isVisible());
        presser(m.LabelD[0], QPoint(5, m.LabelD[0]->height() / 2), Qt::LeftButton);
    }
    {
        SCOPED_TRACE("right press on the empty area");
        presser(page, QPoint(page->width() - 10, 10), Qt::RightButton);
    }

    QWidget* clavier = QApplication::focusWidget();
    ASSERT_TRUE(clavier && a->isAncestorOf(clavier));
    QTest::keyClick(clavier, Qt::Key_Escape);
    EXPECT_FALSE(a->GetValide());
    EXPECT_EQ(essai::Lignes(*a->Sch), lignesA) << "the document as the carry found it";
    EXPECT_EQ(essai::Lignes(*b->Sch), lignesB);
    QTest::mouseClick(m.LabelF[0], Qt::LeftButton, {}, QPoint(5, m.LabelF[0]->height() / 2));
    ASSERT_EQ(m.Childs().size(), 3);
    EXPECT_EQ(Editeur()->Sch->FileName, docRD);
}

// Below the ladder, R91 joins R92 by a wire down from its pin 1, and R93 by
// a wire up from its pin 2 that turns a corner to R93's pin 1; R92's pin 1
// ends in a short wire down to the label "OUT", R93's pin 2 in the ground
// label "0". Every resistor carries its value as its simulation line, and
// analog pins.
void Circuit(TSchema& s)
{
    const auto resistance = [&](TPoint o, const QString& nom) {
        TSymbole* r = s.ListS.GetSymbole(0)->Dupliquer();
        r->Deplacer(TPoint(o.X - R1.X, o.Y - R1.Y));
        r->Champ[1].Text = nom;
        s.ListS.Add(r);
    };
    resistance(TPoint(3000, 7000), QStringLiteral("R91"));
    resistance(TPoint(1800, 9000), QStringLiteral("R92"));
    resistance(TPoint(5400, 6000), QStringLiteral("R93"));
    const auto relier = [&](TPoint a, TPoint b) { s.ListF.Add(new TFilBus(a, b, fil, 0)); };
    relier(TPoint(3000, 7000), TPoint(3000, 9000));
    relier(TPoint(4200, 7000), TPoint(4200, 6000));
    relier(TPoint(4200, 6000), TPoint(5400, 6000));
    relier(TPoint(1800, 9000), TPoint(1800, 9600));
    s.ListLa.Add(new TLabele(TPoint(1800, 9600), QStringLiteral("OUT"), la_sim, 250));
    relier(TPoint(6600, 6000), TPoint(7200, 6000));
    s.ListLa.Add(new TLabele(TPoint(7200, 6000), QStringLiteral("0"), la_sim, 250));
    for (int i = 0; i < s.ListS.Count(); ++i) {
        TSymbole* r = s.ListS.GetSymbole(i);
        r->ChaineOstrune = QStringLiteral("<valeur>");
        for (int k = 0; k < r->LBr.Count(); ++k)
            r->LBr.Broche(k)->TypeE = analogique;
    }
}

TPoint Origine(const TSchema& S, const QString& ANom)
{
    for (int i = 0; i < S.ListS.Count(); ++i)
        if (S.ListS.GetSymbole(i)->Champ[1].Text == ANom)
            return S.ListS.GetSymbole(i)->Origine;
    return TPoint(-1, -1);
}

// The SPICE netlist after each change joins the same pins as before: R91
// carried 4 mm down, mirrored with "m", carried on and put down; mirrored
// back in place. A key during a carry and Escape leave the document as it
// was. R92 carried across its short wire to the label stays on "OUT".
TEST_F(TouchesTest, MiroirEtLabelALaNetlistSpice)
{
    TChild* c = Ouvrir(QStringLiteral("spice"), Circuit);
    ASSERT_NE(c, nullptr);
    const QStringList avant = CreerCIR(*c);
    ASSERT_FALSE(avant.isEmpty()) << Exterieur().Textes().join(u'|').toStdString();
    ASSERT_TRUE(avant.contains(QStringLiteral("R91.1 R92.2"))) << avant.join(u'/').toStdString();
    ASSERT_TRUE(avant.contains(QStringLiteral("OUT: R92.1"))) << avant.join(u'/').toStdString();
    Capturer(QStringLiteral("touches_spice_avant"));

    ASSERT_TRUE(Cliquer(QStringLiteral("dxBB600")));
    TZone z(*c);
    const TPoint o91 = Origine(*c->Sch, QStringLiteral("R91"));
    z.Clic(Bord(o91));
    ASSERT_EQ(c->GetIndiceDep(), 60);
    z.Aller(TPoint(Bord(o91).X, Bord(o91).Y + 400));
    Caractere(*c, 'm');
    z.Aller(TPoint(Bord(o91).X, Bord(o91).Y + 800));
    Capturer(QStringLiteral("touches_spice_miroir_porte"));
    z.Clic(TPoint(Bord(o91).X, Bord(o91).Y + 800));
    ASSERT_FALSE(c->GetValide()) << Statut().toStdString();
    EXPECT_EQ(Origine(*c->Sch, QStringLiteral("R91")), TPoint(o91.X, o91.Y + 800));
    EXPECT_EQ(CreerCIR(*c), avant) << "carried and mirrored";
    Capturer(QStringLiteral("touches_spice_miroir_pose"));

    // Mirrored back where it lies, the pointer on the top edge of its body
    // (now left of its origin).
    z.Aller(TPoint(o91.X - 600, o91.Y + 800 - 150));
    Caractere(*c, 'm');
    EXPECT_EQ(c->Sch->ListS.GetSymbole(c->Sch->ListS.Count() - 3)->LBr.Broche(1)->Pos, TPoint(4200, 7800))
        << Statut().toStdString();
    EXPECT_EQ(CreerCIR(*c), avant) << "mirrored in place";

    // "j" and "D" in a carry, then Escape: as it was when the carry began
    // (the press that began it marks the document modified, its last rule
    // check stale).
    c->FichierSale();
    const QStringList lignes = essai::Lignes(*c->Sch);
    const TPoint o92 = Origine(*c->Sch, QStringLiteral("R92"));
    z.Clic(Bord(o92));
    ASSERT_EQ(c->GetIndiceDep(), 60);
    z.Aller(TPoint(Bord(o92).X + 1000, Bord(o92).Y));
    Caractere(*c, 'j');
    Caractere(*c, 'D');
    Touche(Qt::Key_Escape);
    EXPECT_EQ(essai::Lignes(*c->Sch), lignes);

    // R92 carried 4 mm to the right, across its short wire to "OUT": that
    // wire goes across with the label at its end; the one to R91 stretches
    // aslant, which the netlist's rule check refuses ("Fil oblique"). It
    // finds no misplaced label, and the tracing keeps R92 on "OUT".
    const QStringList reseaux = essai::Reseaux(*c->Sch, true);
    ASSERT_TRUE(reseaux.contains(QStringLiteral("R92.1 [OUT]"))) << reseaux.join(u'/').toStdString();
    z.Clic(Bord(o92));
    z.Aller(TPoint(Bord(o92).X + 400, Bord(o92).Y));
    z.Clic(TPoint(Bord(o92).X + 400, Bord(o92).Y));
    ASSERT_EQ(Origine(*c->Sch, QStringLiteral("R92")), TPoint(o92.X + 400, o92.Y));
    Capturer(QStringLiteral("touches_spice_label"));
    EXPECT_EQ(essai::Reseaux(*c->Sch, true), reseaux);
    CreerCIR(*c);
    Touche(Qt::Key_Escape);
}

}  // namespace
