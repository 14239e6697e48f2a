// The parts table and parts list, driven on a real editor window through
// "Editer tous les symboles..." (tag 350), and the parts-list records.

#include "dialogs/dlg115.h"
#include "dialogs/dlg118.h"
#include "dialogs/dlg120.h"
#include "dialogs/dlg159.h"
#include "dialogs/enrnomenclature.h"

#include "editor/annuler.h"
#include "foundation/ui/caogrid.h"
#include "schematic/composant.h"
#include "schematic/porte.h"
#include "schematic/symbole.h"

#include "dialogs/lecteurclasseur.h"
#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/choixfichier.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

namespace {

QByteArray Octets(const QString& f)
{
    QFile q(f);
    return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}

void ChoisirPage(TDlg118& d, int index)
{
    QTreeWidgetItem* it = d.TV->topLevelItem(index);
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(d.TV->viewport(), Qt::LeftButton, {}, d.TV->visualItemRect(it).center());
}

/// A click on a cell of the table.
void CliquerCellule(TCAOGrid* g, int col, int row)
{
    g->scrollToItem(g->item(row, col));
    const QRect r = g->visualRect(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList LignesListe(const TDlg118& d)
{
    return d.RE->toPlainText().split(u'\n');
}

/// Types ATexte into a cell as a user does: a click on it, the keys (the
/// first opens the editor over the old text), Enter.
void Taper(TCAOGrid* g, int col, int row, const QString& texte)
{
    // As when a dialog opened from the table closes: the table's window
    // becomes the active one again.
    g->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
    CliquerCellule(g, col, row);
    ASSERT_EQ(QApplication::focusWidget(), g);
    for (const QChar ch : texte)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over from the event loop.
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(col, row), texte);
}

/// Types ATexte into a cell and leaves it in the cell's editor.
void TaperSansValider(TCAOGrid* g, int col, int row, const QString& texte)
{
    g->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
    CliquerCellule(g, col, row);
    for (const QChar ch : texte)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

/// The row of the table whose name (column 1) is ANom, 0 when none.
int Ligne(const TDlg118& d, const QString& ANom)
{
    for (int r = 1; r < d.ST->RowCount(); ++r)
        if (d.ST->Cells(1, r) == ANom)
            return r;
    return 0;
}

void Cocher(QCheckBox* c)
{
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
}

/// What the table shows of a symbol: fields 1 to 5, their visibility, the
/// price and the comment.
QString Attributs(const TSymbole& s)
{
    QString t;
    for (int ch = 1; ch <= 5; ++ch)
        t += s.Champ[ch].Text + (s.Champ[ch].Visible ? u'+' : u'-') + u' ';
    return t + QString::number(s.Divers.Prix) + u' ' + s.Divers.Commentaire;
}

/// A symbol told by its sheet, place and gate, which the table never changes.
QString Cle(const TSymbole& s)
{
    return QStringLiteral("F%1 %2,%3 %4").arg(s.GetFolio()).arg(s.Origine.X).arg(s.Origine.Y).arg(s.Divers.PorteActive);
}

std::map<QString, QString> AttributsParSymbole(const TSchema& sch)
{
    std::map<QString, QString> m;
    for (int i = 0; i < sch.ListS.Count(); ++i)
        m[Cle(*sch.ListS.GetSymbole(i))] = Attributs(*sch.ListS.GetSymbole(i));
    return m;
}

}  // namespace

TEST(Nomenclature, RecordsAndTheirTexts)
{
    TListEnrNomenclature l;
    l.AddNewSimple(QStringLiteral("R1"), QStringLiteral("10k"));
    l.AddNewSimple(QStringLiteral("R2"), QStringLiteral("10k"));
    l.AddNewCIPorte(QStringLiteral("IC1"), QStringLiteral("74HC00"));
    l.AddNewCIPorte(QStringLiteral("ic1"), QStringLiteral("74HC00"));
    l.AddNewSimple(QStringLiteral("R3"), QStringLiteral("10K"));
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Text(0, false), QStringLiteral("R1, R2: 2 x 10k"));
    EXPECT_EQ(l.Text(0, true), QStringLiteral("R1, R2\t\t2 x 10k"));
    EXPECT_EQ(l.Text(1, false), QStringLiteral("IC1: 1 x 74HC00"));
    // Case counts in values.
    EXPECT_EQ(l.Text(2, false), QStringLiteral("R3: 1 x 10K"));
    EXPECT_EQ(l.NomExiste(QStringLiteral("IC1")), l.ValeurExiste(QStringLiteral("74HC00")));
    EXPECT_EQ(l.ValeurExiste(QStringLiteral("10K")), l.NomExiste(QStringLiteral("R3")));
}

class EditerSymboles : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueEditerSymboles();
    }

    /// R2 and R1 (10k), two gates of IC1 (74HC00), a one-pin J1 and a supply
    /// on sheet 1; C1 on sheet 2.
    std::unique_ptr<TChild> Ouvrir(const std::function<void(TSchema&)>& AAjout = {})
    {
        auto s = GenererSchemaFeuillesA4(2, 0, 0);
        essai::AjouterSymbole(*s, 0, TPoint(6000, 6000), QStringLiteral("R2"));
        essai::AjouterSymbole(*s, 0, TPoint(5000, 5000), QStringLiteral("R1"));
        for (int g = 0; g < 2; ++g) {
            TSymbole* ic = essai::AjouterSymbole(*s, 0, TPoint(8000 + g * 2000, 5000), QStringLiteral("IC1"));
            ic->Champ[2].Text = QStringLiteral("74HC00");
            ic->LPo.Add(new TPorte);
            ic->LPo.Add(new TPorte);
            ic->Divers.PorteActive = g;
        }
        TSymbole* j = essai::AjouterSymbole(*s, 0, TPoint(3000, 8000), QStringLiteral("J1"));
        j->Champ[2].Text = QStringLiteral("BNC");
        j->LBr.FreeDelete(1);
        TSymbole* alim = essai::AjouterSymbole(*s, 0, TPoint(3000, 3000), QStringLiteral("VDD"));
        alim->Divers.Special = sAlimTTL;
        TSymbole* c1 = essai::AjouterSymbole(*s, 1, TPoint(3000, 3000), QStringLiteral("C1"));
        c1->Champ[2].Text = QStringLiteral("100n");
        if (AAjout)
            AAjout(*s);
        Fichier = Chemin(QStringLiteral("table.dv5"));
        s->FileName = Fichier;
        s->EcrireFichier();
        return Creer(3, Fichier);
    }

    QString Fichier;
};

// Edits reach the symbols before OK (the "Liste" page, the attribute copy),
// and the table sorts the document's symbols; Cancel puts everything back:
// the document saves byte for byte as before, no undo step, not modified.
TEST_F(EditerSymboles, CancelLeavesTheDocumentAsItWas)
{
    auto c = Ouvrir();
    // As the window writes it (its views included).
    c->Sch->EcrireFichier();
    const QByteArray avant = Octets(Fichier);
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* copie = dynamic_cast<TDlg159*>(&d)) {
            EXPECT_EQ(copie->S->Champ[2].Text, QStringLiteral("22k"));
            return;  // closed without copying
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Editer tous les symboles / Feuille: 1, 2."));
        // No supply; the one-pin symbol in the table; sorted by name.
        ASSERT_EQ(dlg.ST->RowCount(), 7);
        QStringList noms;
        for (int r = 1; r < 7; ++r)
            noms << dlg.ST->Cells(0, r);
        EXPECT_EQ(noms,
                  (QStringList{QStringLiteral("F02: C1"), QStringLiteral("F01: IC1[A]"), QStringLiteral("F01: IC1[B]"),
                               QStringLiteral("F01: J1"), QStringLiteral("F01: R1"), QStringLiteral("F01: R2")}));
        // R1's value typed in.
        EXPECT_FALSE(dlg.SB3->isEnabled());
        CliquerCellule(dlg.ST, 5, 5);
        EXPECT_TRUE(dlg.SB3->isEnabled());
        EXPECT_TRUE(dlg.SB1->isEnabled());
        CliquerCellule(dlg.ST, 3, 5);
        EXPECT_FALSE(dlg.SB3->isEnabled());
        dlg.ST->SetCells(3, 5, QStringLiteral("22k"));
        ChoisirPage(dlg, 1);
        EXPECT_EQ(dlg.Table().GetSymbole(4)->Champ[2].Text, QStringLiteral("22k"));
        ChoisirPage(dlg, 0);
        CliquerCellule(dlg.ST, 0, 5);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    EXPECT_EQ(executeur.NbDialogues, 2);
    EXPECT_FALSE(c->GetAnnuler().Valide());
    EXPECT_FALSE(c->Dirty);
    c->Sch->EcrireFichier();
    EXPECT_EQ(Octets(Fichier), avant);
}

TEST_F(EditerSymboles, OkKeepsTheEditsInOneUndoStep)
{
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg118&>(d);
        EXPECT_TRUE(dlg.ST->BoolCells(2, 5));
        EXPECT_FALSE(dlg.ST->BoolCells(6, 5));
        // The value of R1 hidden with a click on its box.
        CliquerCellule(dlg.ST, 4, 5);
        EXPECT_FALSE(dlg.ST->BoolCells(4, 5));
        dlg.ST->SetCells(3, 5, QStringLiteral("22k"));
        dlg.ST->SetCells(11, 5, QStringLiteral("abc"));
        dlg.ST->SetCells(11, 6, QStringLiteral("0.125"));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
    const TSymbole* r1 = c->Sch->ListS.GetSymbole(4);
    EXPECT_EQ(r1->Champ[1].Text, QStringLiteral("R1"));
    EXPECT_EQ(r1->Champ[2].Text, QStringLiteral("22k"));
    EXPECT_TRUE(r1->Champ[1].Visible);
    EXPECT_FALSE(r1->Champ[2].Visible);
    EXPECT_EQ(r1->Divers.Prix, 0);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(5)->Divers.Prix, 12);  // 12.5 to even
    c->MenuEditionAnnuler(true);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(1)->Champ[1].Text, QStringLiteral("R1"));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(1)->Champ[2].Text, QStringLiteral("10k"));
}

// Every row goes back to the symbol it was built from, whatever rebuilt the
// lists meanwhile: R1 renamed R9 reaches the document when the "Liste" page
// opens, and sorts after R2 and R3 from then on. Each symbol has fields,
// visibilities, a price and a comment of its own, so a row written into
// another symbol shows.
TEST_F(EditerSymboles, EachRowGoesBackToItsSymbol)
{
    struct Route
    {
        const char* Nom;
        std::function<void(TDlg118&)> Agir;
        int Dialogues = 1;
    };
    const Route routes[] = {
        {"CB1", [](TDlg118& d) { Cocher(d.CB1); }},
        {"CB2", [](TDlg118& d) { Cocher(d.CB2); }},
        {"CB3", [](TDlg118& d) { Cocher(d.CB3); }},
        {"CB1 twice, CB3 twice",
         [](TDlg118& d) {
             for (QCheckBox* c : {d.CB1, d.CB1, d.CB3, d.CB3})
                 Cocher(c);
         }},
        {"CBoRp",
         [](TDlg118& d) {
             d.CBoRp->setFocus();
             QTest::keyClick(d.CBoRp, Qt::Key_Down);
             EXPECT_EQ(d.CBoRp->currentIndex(), 1);
         }},
        // Both rebuild the table from the document.
        {"SB4",
         [](TDlg118& d) {
             ChoisirPage(d, 0);
             QTest::mouseClick(d.SB4, Qt::LeftButton);
         },
         2},
        {"TDlg159",
         [](TDlg118& d) {
             ChoisirPage(d, 0);
             CliquerCellule(d.ST, 0, Ligne(d, QStringLiteral("R2")));
         },
         2},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.Nom);
        auto c = Ouvrir([](TSchema& s) {
            TSymbole* r3 = essai::AjouterSymbole(s, 1, TPoint(6000, 3000), QStringLiteral("R3"));
            r3->Champ[2].Text = QStringLiteral("4k7");
            for (int i = 0; i < s.ListS.Count(); ++i) {
                TSymbole* sy = s.ListS.GetSymbole(i);
                const QString n = sy->Champ[1].Text + QString::number(i);
                for (int ch = 1; ch <= 5; ++ch)
                    sy->Champ[ch].Visible = (i + ch) % 3 != 0;
                sy->Champ[3].Text = QStringLiteral("E-") + n;
                sy->Champ[4].Text = QStringLiteral("CMS-") + n;
                sy->Champ[5].Text = QStringLiteral("S-") + n;
                sy->Divers.Prix = 100 * i + 25;
                sy->Divers.Commentaire = QStringLiteral("note ") + n;
            }
        });
        // R1 renamed R9 and R3's value typed in; nothing else changes.
        std::map<QString, QString> attendu = AttributsParSymbole(*c->Sch);
        for (int i = 0; i < c->Sch->ListS.Count(); ++i) {
            std::unique_ptr<TSymbole> s(c->Sch->ListS.GetSymbole(i)->Dupliquer());
            if (s->Champ[1].Text == u"R1")
                s->Champ[1].Text = QStringLiteral("R9");
            else if (s->Champ[1].Text == u"R3")
                s->Champ[2].Text = QStringLiteral("330");
            else
                continue;
            attendu[Cle(*s)] = Attributs(*s);
        }
        ASSERT_EQ(attendu.size(), 8u);

        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* feuilles = dynamic_cast<TDlg115*>(&d)) {
                QTest::mouseClick(feuilles->BitBtn1, Qt::LeftButton);
                return;
            }
            if (auto* copie = dynamic_cast<TDlg159*>(&d)) {
                // Field 4's alignment, the same for all, onto every symbol.
                QTest::mouseClick(copie->SBAddTout, Qt::LeftButton);
                Cocher(copie->CBA[4]);
                QTest::mouseClick(copie->BitBtn1, Qt::LeftButton);
                EXPECT_EQ(copie->result(), QDialog::Accepted);
                return;
            }
            auto& dlg = dynamic_cast<TDlg118&>(d);
            ASSERT_EQ(Ligne(dlg, QStringLiteral("R1")), 5);
            Taper(dlg.ST, 1, 5, QStringLiteral("R9"));
            ChoisirPage(dlg, 1);
            route.Agir(dlg);
            ChoisirPage(dlg, 0);
            const int r3Ligne = Ligne(dlg, QStringLiteral("R3"));
            ASSERT_GT(r3Ligne, 0);
            Taper(dlg.ST, 3, r3Ligne, QStringLiteral("330"));
            QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        });
        c->MenuEditerSymbole();
        EXPECT_EQ(executeur.NbDialogues, route.Dialogues);
        EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
        EXPECT_EQ(AttributsParSymbole(*c->Sch), attendu);
    }
}

// Every route that writes the table back and rebuilds it keeps what was
// typed: R1 renamed R9, R3's value and comment, and C1's value typed last,
// with Enter or still in the cell's editor when the route starts (a tool
// button takes no focus, a click on the first column is not the table's).
// The attribute copy starts from the rows as typed: C1's value typed onto R3
// and J1 overwrites R3's typed value, R3 keeps its typed comment, and C1 and
// R9 keep theirs. Then OK, and every symbol is read back.
TEST_F(EditerSymboles, EveryRouteKeepsWhatWasTyped)
{
    enum TCopie { SansCopie, CopieAcceptee, CopieAnnulee };
    struct Route
    {
        const char* Nom;
        std::function<void(TDlg118&)> Agir;
        int Dialogues = 1;
        TCopie Copie = SansCopie;
        bool EnCours = false;
    };
    const auto copier = [](TDlg118& d) { CliquerCellule(d.ST, 0, Ligne(d, QStringLiteral("C1"))); };
    const auto feuilles = [](TDlg118& d) { QTest::mouseClick(d.SB4, Qt::LeftButton); };
    const auto liste = [](TDlg118& d) {
        ChoisirPage(d, 1);
        ChoisirPage(d, 0);
    };
    const auto comptes = [](TDlg118& d) {
        ChoisirPage(d, 1);
        Cocher(d.CB3);
        d.CBoRp->setFocus();
        QTest::keyClick(d.CBoRp, Qt::Key_Down);
        ChoisirPage(d, 0);
    };
    const Route routes[] = {
        {"attribute copy", copier, 2, CopieAcceptee},
        {"attribute copy, C1 still being typed", copier, 2, CopieAcceptee, true},
        {"attribute copy cancelled", copier, 2, CopieAnnulee},
        {"attribute copy cancelled, C1 still being typed", copier, 2, CopieAnnulee, true},
        {"sheets (SB4)", feuilles, 2},
        {"sheets (SB4), C1 still being typed", feuilles, 2, SansCopie, true},
        {"\"Liste\" page and back", liste},
        {"\"Liste\" page and back, C1 still being typed", liste, 1, SansCopie, true},
        {"CB3 and CBoRp on the \"Liste\" page", comptes},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.Nom);
        auto c = Ouvrir([](TSchema& s) {
            TSymbole* r3 = essai::AjouterSymbole(s, 1, TPoint(6000, 3000), QStringLiteral("R3"));
            r3->Champ[2].Text = QStringLiteral("4k7");
            for (int i = 0; i < s.ListS.Count(); ++i)
                s.ListS.GetSymbole(i)->Divers.Commentaire = QStringLiteral("note %1").arg(i);
        });
        // What was typed, then what the copy puts over it.
        std::map<QString, QString> attendu = AttributsParSymbole(*c->Sch);
        for (int i = 0; i < c->Sch->ListS.Count(); ++i) {
            std::unique_ptr<TSymbole> s(c->Sch->ListS.GetSymbole(i)->Dupliquer());
            const QString nom = s->Champ[1].Text;
            if (nom == u"R1")
                s->Champ[1].Text = QStringLiteral("R9");
            if (nom == u"R3") {
                s->Champ[2].Text = QStringLiteral("330");
                s->Divers.Commentaire = QStringLiteral("vu");
            }
            if (nom == u"C1")
                s->Champ[2].Text = QStringLiteral("220n");
            if (route.Copie == CopieAcceptee && (nom == u"R3" || nom == u"J1"))
                s->Champ[2].Text = QStringLiteral("220n");
            attendu[Cle(*s)] = Attributs(*s);
        }

        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* f = dynamic_cast<TDlg115*>(&d)) {
                QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
                return;
            }
            if (auto* copie = dynamic_cast<TDlg159*>(&d)) {
                // The source is C1's row as typed.
                EXPECT_EQ(copie->S->Champ[1].Text, u"C1");
                EXPECT_EQ(copie->S->Champ[2].Text, u"220n");
                if (route.Copie == CopieAnnulee) {
                    QTest::mouseClick(copie->BitBtn2, Qt::LeftButton);
                    return;
                }
                const std::vector<TSymbole*> candidats = copie->Candidats();
                for (size_t i = 0; i < candidats.size(); ++i)
                    if (candidats[i]->Champ[1].Text == u"R3" || candidats[i]->Champ[1].Text == u"J1")
                        QTest::mouseClick(copie->LBSrc->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                          copie->LBSrc->visualItemRect(copie->LBSrc->item(int(i))).center());
                QTest::mouseClick(copie->SBAdd, Qt::LeftButton);
                ASSERT_EQ(copie->Cibles().size(), 2u);
                Cocher(copie->CBT[2]);
                QTest::mouseClick(copie->BitBtn1, Qt::LeftButton);
                EXPECT_EQ(copie->result(), QDialog::Accepted);
                return;
            }
            auto& dlg = dynamic_cast<TDlg118&>(d);
            const int r1 = Ligne(dlg, QStringLiteral("R1"));
            const int r3 = Ligne(dlg, QStringLiteral("R3"));
            const int c1 = Ligne(dlg, QStringLiteral("C1"));
            ASSERT_TRUE(r1 > 0 && r3 > 0 && c1 > 0);
            Taper(dlg.ST, 1, r1, QStringLiteral("R9"));
            Taper(dlg.ST, 3, r3, QStringLiteral("330"));
            Taper(dlg.ST, 12, r3, QStringLiteral("vu"));
            if (route.EnCours)
                TaperSansValider(dlg.ST, 3, c1, QStringLiteral("220n"));
            else
                Taper(dlg.ST, 3, c1, QStringLiteral("220n"));
            route.Agir(dlg);
            QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        });
        c->MenuEditerSymbole();
        EXPECT_EQ(executeur.NbDialogues, route.Dialogues);
        EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
        EXPECT_EQ(AttributsParSymbole(*c->Sch), attendu);
    }
}

// The tool buttons take no focus, so the cell's editor stays open under
// them: each takes what is being typed first. The footprint chooser opens
// on the footprint being typed, the copy to a spreadsheet and the
// spreadsheet file hold the comment and the value being typed; the paste
// replaces the footprint being typed (the editor, closing later, does not
// put its text back).
TEST_F(EditerSymboles, ToolButtonsTakeWhatIsBeingTyped)
{
    auto c = Ouvrir();
    const QString xlsx = Chemin(QStringLiteral("table.xlsx"));
    QString presse;
    QString empreinteEntree;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (qobject_cast<QFileDialog*>(&d)) {
            ChoisirFichier(d, xlsx);
            return;
        }
        if (auto* e = dynamic_cast<TDlg120*>(&d)) {
            empreinteEntree = e->Empreinte_Entre;
            QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        const int r1 = Ligne(dlg, QStringLiteral("R1"));
        const int r2 = Ligne(dlg, QStringLiteral("R2"));
        ASSERT_TRUE(r1 > 0 && r2 > 0);
        TaperSansValider(dlg.ST, 7, r2, QStringLiteral("SO8"));
        QTest::mouseClick(dlg.SB3, Qt::LeftButton);
        QApplication::clipboard()->setText(QStringLiteral("DIP8"));
        TaperSansValider(dlg.ST, 5, r1, QStringLiteral("SO"));
        ASSERT_TRUE(dlg.SB1->isEnabled());
        QTest::mouseClick(dlg.SB1, Qt::LeftButton);
        TaperSansValider(dlg.ST, 12, r2, QStringLiteral("abc"));
        QTest::mouseClick(dlg.SB2, Qt::LeftButton);
        presse = QApplication::clipboard()->text();
        TaperSansValider(dlg.ST, 3, r2, QStringLiteral("xyz"));
        QTest::mouseClick(dlg.SBXLS, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    LibererDlg120();
    EXPECT_EQ(executeur.NbDialogues, 3);
    EXPECT_EQ(empreinteEntree, u"SO8");
    EXPECT_TRUE(presse.contains(QStringLiteral("\tabc\t\r"))) << presse.toStdString();
    QStringList cellules;
    for (const TFeuilleLue& f : LireClasseur(xlsx))
        for (const auto& l : f.Lignes)
            for (const TCelluleLue& cl : l)
                cellules << cl.Valeur.toString();
    EXPECT_TRUE(cellules.contains(QStringLiteral("xyz"))) << cellules.join(u' ').toStdString();
    const TSymbole* r1 = c->Sch->ListS.GetSymbole(4);
    const TSymbole* r2 = c->Sch->ListS.GetSymbole(5);
    ASSERT_EQ(r1->Champ[1].Text, u"R1");
    EXPECT_EQ(r1->Champ[3].Text, u"DIP8");
    EXPECT_EQ(r2->Champ[4].Text, u"SO8");
    EXPECT_EQ(r2->Divers.Commentaire, u"abc");
    EXPECT_EQ(r2->Champ[2].Text, u"xyz");
}

// The parts list: the gates of IC1 once, one-pin symbols and supplies out,
// the letter breaks; then the CSV file of hostile names and a write error.
// A value typed in the table that Windows-1252 cannot hold ("10 kΩ") stays
// what it is in the TXT and CSV files.
TEST_F(EditerSymboles, PartsListAndItsFiles)
{
    auto c = Ouvrir([](TSchema& s) {
        TSymbole* x = essai::AjouterSymbole(s, 1, TPoint(9000, 3000), QStringLiteral("A;B"));
        x->Champ[2].Text = QStringLiteral("=1+1");
        TSymbole* y = essai::AjouterSymbole(s, 1, TPoint(9000, 6000), QStringLiteral("-2+3"));
        y->Champ[2].Text = QStringLiteral("dit \"oui\"");
        essai::AjouterSymbole(s, 1, TPoint(9000, 9000), QStringLiteral("L1"));
    });
    const QString csv = Chemin(QStringLiteral("liste.csv"));
    const QString mauvais = Chemin(QStringLiteral("absent/liste.csv"));
    const QString txt = Chemin(QStringLiteral("liste.txt"));
    const QString rtf = Chemin(QStringLiteral("liste.rtf"));
    const QStringList cibles{csv, mauvais, txt, rtf};
    const QStringList proposes{QStringLiteral("table.csv"), QStringLiteral("table.csv"), QStringLiteral("table.txt"),
                               QStringLiteral("table.rtf")};
    int sauvegardes = 0;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* f = qobject_cast<QFileDialog*>(&d)) {
            const int i = sauvegardes++;
            EXPECT_TRUE(f->selectedFiles().value(0).endsWith(proposes.value(i))) << i;
            ChoisirFichier(d, cibles.value(i));
            return;
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        int l1 = 1;
        while (l1 < dlg.ST->RowCount() && dlg.ST->Cells(1, l1) != QStringLiteral("L1"))
            ++l1;
        ASSERT_LT(l1, dlg.ST->RowCount());
        dlg.ST->SetCells(3, l1, QStringLiteral("10 kΩ"));
        ChoisirPage(dlg, 1);
        QTest::mouseClick(dlg.CB1, Qt::LeftButton, {}, QPoint(8, dlg.CB1->height() / 2));
        EXPECT_FALSE(dlg.CB1->isChecked());
        const QStringList l = LignesListe(dlg);
        const int debut = static_cast<int>(l.indexOf(QStringLiteral("Feuille: 1, 2.")));
        ASSERT_GE(debut, 0);
        EXPECT_EQ(l.mid(debut + 1),
                  (QStringList{QString(), QString(), QStringLiteral("-2+3: 1 x dit \"oui\""), QString(),
                               QStringLiteral("A;B: 1 x =1+1"), QString(), QStringLiteral("C1: 1 x 100n"), QString(),
                               QStringLiteral("IC1: 1 x 74HC00"), QString(), QStringLiteral("L1: 1 x 10 kΩ"), QString(),
                               QStringLiteral("R1, R2: 2 x 10k")}));
        QTest::mouseClick(dlg.BitBtn8, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn8, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn5, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn6, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    EXPECT_EQ(Octets(csv), QByteArray("\xEF\xBB\xBF'-2+3;1;\"dit \"\"oui\"\"\"\r\n"
                                      "\"A;B\";1;'=1+1\r\n"
                                      "C1;1;100n\r\n"
                                      "IC1;1;74HC00\r\n"
                                      "L1;1;10 k\xCE\xA9\r\n"
                                      "R1, R2;2;10k\r\n"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Erreur lors de l'écriture du fichier\r") + mauvais
                                              + QStringLiteral("\rImpossible d'écrire ce fichier.\r"
                                                               "Fichier ou dossier introuvable"));
    EXPECT_EQ(sauvegardes, 4);
    EXPECT_TRUE(Octets(txt).startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(Octets(txt).contains("\r\nL1: 1 x 10 k\xCE\xA9\r\n\r\nR1, R2: 2 x 10k\r\n"));
    const QByteArray r = Octets(rtf);
    EXPECT_TRUE(r.startsWith("{\\rtf"));
    EXPECT_TRUE(r.contains("R1, R2: 2 x 10k"));
}

// Each file of the parts list that cannot be written (here a path through a
// file, which holds for root too) says why, in French, after its message.
TEST_F(EditerSymboles, AFileThatCannotBeWrittenSaysWhy)
{
    auto c = Ouvrir();
    const QString fichier = Chemin(QStringLiteral("un_fichier"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList cibles{fichier + QStringLiteral("/liste.txt"), fichier + QStringLiteral("/liste.rtf"),
                             fichier + QStringLiteral("/liste.csv")};
    int sauvegardes = 0;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (qobject_cast<QFileDialog*>(&d)) {
            ChoisirFichier(d, cibles.value(sauvegardes++));
            return;
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        ChoisirPage(dlg, 1);
        for (QPushButton* b : {dlg.BitBtn5, dlg.BitBtn6, dlg.BitBtn8})
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    ASSERT_EQ(sauvegardes, 3);
    ASSERT_EQ(Messages.Messages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Messages.Messages[size_t(i)].Texte,
                  QStringLiteral("Erreur lors de l'écriture du fichier\r") + cibles[i]
                      + QStringLiteral("\rImpossible d'écrire ce fichier.\rUn élément du chemin n'est pas un dossier"));
        EXPECT_EQ(Messages.Messages[size_t(i)].Kind, mtWarning);
    }
}

// The first spreadsheet export on a fresh account proposes the document's
// name in the document's folder.
TEST_F(EditerSymboles, FirstSpreadsheetExportProposesTheDocumentsFolder)
{
    auto c = Ouvrir();
    QString propose;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* f = qobject_cast<QFileDialog*>(&d)) {
            propose = f->selectedFiles().value(0);
            return;
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        ASSERT_TRUE(dlg.SBXLS->isVisible());
        QTest::mouseClick(dlg.SBXLS, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    EXPECT_EQ(propose, QFileInfo(Fichier).absolutePath() + QStringLiteral("/table.xlsx"));
}

// The footprint chooser from the table: it opens on the symbol of the
// selected row with the cell's text; the footprint chosen goes into the cell
// (of either footprint column), Cancel leaves the cell alone, and the
// document takes the cell at the table's OK.
TEST_F(EditerSymboles, FootprintChooserFillsTheCell)
{
    const QString racine = Chemin(QStringLiteral("empreintes/"));
    ASSERT_TRUE(QDir().mkpath(racine + QStringLiteral("CMS")));
    TComposant so8;
    so8.Champ[1].Text = QStringLiteral("SO8");
    so8.EcrireFichier(racine + QStringLiteral("CMS/SO8.cps"));
    OptionDossier.MK_RepEmp1 = racine;
    OptionDossier.MK_RepEmp2 = Chemin(QStringLiteral("absent2/"));
    OptionDossier.MK_RepEmp3 = Chemin(QStringLiteral("absent3/"));
    auto c = Ouvrir([](TSchema& s) { s.ListS.GetSymbole(1)->Champ[3].Text = QStringLiteral("RC0603"); });

    bool choisir = true;
    QStringList ouvertures;
    TExecuteurScripte executeur([&](QDialog& d) {
        if (auto* e = dynamic_cast<TDlg120*>(&d)) {
            ouvertures << e->S->Champ[1].Text + u':' + e->Empreinte_Entre;
            if (!choisir) {
                QTest::mouseClick(e->BitBtn2, Qt::LeftButton);
                return;
            }
            const auto cms = e->LBDir->findItems(QStringLiteral("CMS"), Qt::MatchExactly);
            ASSERT_EQ(cms.size(), 1);
            QTest::mouseClick(e->LBDir->viewport(), Qt::LeftButton, {}, e->LBDir->visualItemRect(cms[0]).center());
            const auto fichiers = e->FLB->findItems(QStringLiteral("SO8"), Qt::MatchExactly);
            ASSERT_EQ(fichiers.size(), 1);
            QTest::mouseClick(e->FLB->viewport(), Qt::LeftButton, {}, e->FLB->visualItemRect(fichiers[0]).center());
            QTest::mouseClick(e->BtnOK, Qt::LeftButton);
            return;
        }
        auto& dlg = dynamic_cast<TDlg118&>(d);
        // Row 5 is R1.
        CliquerCellule(dlg.ST, 5, 5);
        QTest::mouseClick(dlg.SB3, Qt::LeftButton);
        EXPECT_EQ(dlg.ST->Cells(5, 5), u"SO8");
        EXPECT_EQ(dlg.Table().GetSymbole(4)->Champ[3].Text, u"RC0603") << "the cell only, before OK";
        // Cancel in the chooser leaves the cell as it was.
        choisir = false;
        QTest::mouseClick(dlg.SB3, Qt::LeftButton);
        EXPECT_EQ(dlg.ST->Cells(5, 5), u"SO8");
        // The other footprint column, for R2.
        choisir = true;
        CliquerCellule(dlg.ST, 7, 6);
        QTest::mouseClick(dlg.SB3, Qt::LeftButton);
        EXPECT_EQ(dlg.ST->Cells(7, 6), u"SO8");
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    c->MenuEditerSymbole();
    EXPECT_EQ(ouvertures, (QStringList{QStringLiteral("R1:RC0603"), QStringLiteral("R1:SO8"), QStringLiteral("R2:")}));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(4)->Champ[3].Text, u"SO8");
    EXPECT_EQ(c->Sch->ListS.GetSymbole(5)->Champ[4].Text, u"SO8");
    EXPECT_EQ(c->GetAnnuler().Legende(), QStringLiteral("Annuler: Editer tous les symboles"));
    LibererDlg120();
}

TEST_F(EditerSymboles, DocumentWithoutSymbol)
{
    auto s = GenererSchemaFeuillesA4(1, 0, 0);
    const QString chemin = Chemin(QStringLiteral("vide.dv5"));
    s->FileName = chemin;
    s->EcrireFichier();
    auto c = Creer(3, chemin);
    TExecuteurScripte executeur([](QDialog&) {});
    c->MenuEditerSymbole();
    EXPECT_EQ(executeur.NbDialogues, 0);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Aucun symbole à éditer"));
}

// Written only when DRAVOLIN_CAPTURE names a folder.
TEST_F(EditerSymboles, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto c = Ouvrir();
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDlg118&>(d);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/table_edition.png")));
        ChoisirPage(dlg, 1);
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/table_liste.png")));
    });
    c->MenuEditerSymbole();
}
