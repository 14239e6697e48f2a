// The block tools on the real main window with two documents open: a block
// carried by the move tool while the commands that free document objects run
// by a direct call (as a key or any route other than the menus does), and the
// notice after a part is copied.

#include "mdiessai.h"

#include "dialogs/dialmessagecb_ok.h"
#include "dialogs/dlg107.h"
#include "dialogs/dlg110.h"
#include "dialogs/dlg118.h"
#include "foundation/option.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "schematic/symbole.h"
#include "shell/prevuedvb.h"

#include "foundation_ui/executeurscripte.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <set>
#include <tuple>

namespace {

// The ladder of GenererSchemaFeuillesA4(1, 2, 3): R1 at (2000, 2400), pins
// there and 12 mm to the right, wired to a labelled stub on its left and to
// R2 on its right.
constexpr TPoint R1(2000, 2400);
/// A rectangle around R1 alone: its two wires are taken by one end and
/// stretch as it moves.
constexpr TPoint CoinA(1700, 1600);
constexpr TPoint CoinB(3500, 3100);

/// Where the document's symbols and wires are.
using TEtat = std::tuple<std::multiset<std::pair<int, int>>, std::multiset<std::tuple<int, int, int, int>>>;

TEtat Etat(const TSchema& s)
{
    TEtat e;
    for (int i = 0; i < s.ListS.Count(); ++i)
        std::get<0>(e).insert({s.ListS.GetSymbole(i)->Origine.X, s.ListS.GetSymbole(i)->Origine.Y});
    for (int i = 0; i < s.ListF.Count(); ++i) {
        const TFilBus* f = s.ListF.FilBus(i);
        // A wire is the same whichever end comes first.
        const auto [a, b] = std::minmax({std::pair(f->A1.X, f->A1.Y), std::pair(f->A2.X, f->A2.Y)});
        std::get<1>(e).insert({a.first, a.second, b.first, b.second});
    }
    return e;
}

const TSymbole* SymboleEn(const TSchema& s, TPoint AOrigine)
{
    for (int i = 0; i < s.ListS.Count(); ++i)
        if (s.ListS.GetSymbole(i)->Origine == AOrigine)
            return s.ListS.GetSymbole(i);
    return nullptr;
}

class BlocsFenetres : public MDIDeuxDocuments
{
protected:
    void SetUp() override
    {
        InstallerDialogueListeObjets();
        InstallerDialogueEditerSymboles();
        InstallerDialoguesBlocs();
        MDIDeuxDocuments::SetUp();
    }

    /// A tool chosen as the main window chooses it.
    void Outil(const char* ANom)
    {
        QAction* a = M->Element(QString::fromLatin1(ANom));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }

    static QWidget* Zone(TChild& c) { return c.SB->viewport(); }
    static QPoint Pixel(TChild& c, TPoint p)
    {
        TPoint e;
        c.SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    static void Bouger(TChild& c, TPoint p, Qt::MouseButtons AButtons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, Pixel(c, p), Zone(c)->mapToGlobal(Pixel(c, p)), Qt::NoButton, AButtons,
                      Qt::NoModifier);
        QApplication::sendEvent(Zone(c), &e);
    }
    /// A rectangle dragged with the left button.
    static void Tirer(TChild& c, TPoint de, TPoint a)
    {
        Bouger(c, de);
        QTest::mousePress(Zone(c), Qt::LeftButton, {}, Pixel(c, de));
        Bouger(c, TPoint((de.X + a.X) / 2, (de.Y + a.Y) / 2), Qt::LeftButton);
        Bouger(c, a, Qt::LeftButton);
        QTest::mouseRelease(Zone(c), Qt::LeftButton, {}, Pixel(c, a));
    }
    /// R1 framed with the block move tool and carried 8 mm up.
    void PorterR1(TChild& c)
    {
        // The tool stays chosen after an action: a second click would
        // release it.
        if (c.GetMode() != mBlockDeplacer)
            Outil("dxBB701");
        ASSERT_EQ(c.GetMode(), mBlockDeplacer);
        Tirer(c, CoinA, CoinB);
        Bouger(c, TPoint(CoinB.X, CoinB.Y - 400));
        Bouger(c, TPoint(CoinB.X, CoinB.Y - 800));
        ASSERT_NE(SymboleEn(*c.Sch, TPoint(R1.X, R1.Y - 800)), nullptr) << "R1 is carried";
    }
};

}  // namespace

// The symbols table cancelled, then the object list deleting the carried
// symbol, each called directly while a block is carried: the carry ends
// first (the block back where it was taken), and the next moves read no freed
// object (the sanitizer watches) and move nothing.
TEST_F(BlocsFenetres, CommandesQuiLiberentDesObjetsPendantUnBlocPorte)
{
    const TEtat initial = Etat(*A->Sch);
    const TEtat autre = Etat(*B->Sch);

    // The symbols table, closed with Escape.
    const auto annulerTable = [](QDialog& d) {
        EXPECT_NE(dynamic_cast<TDlg118*>(&d), nullptr);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && d.isAncestorOf(focus) ? focus : &d, Qt::Key_Escape);
    };
    PorterR1(*A);
    {
        TExecuteurScripte annuler(annulerTable);
        A->MenuEditerSymbole();
        EXPECT_EQ(annuler.NbDialogues, 1);
    }
    Bouger(*A, TPoint(CoinB.X + 400, CoinB.Y - 1200));
    Bouger(*A, TPoint(CoinB.X + 800, CoinB.Y - 1600));
    EXPECT_EQ(Etat(*A->Sch), initial);
    EXPECT_EQ(A->GetMode(), mBlockDeplacer) << "the tool stays chosen";

    // Carried again; the object list deletes R1 (the first symbol of the
    // sheet).
    PorterR1(*A);
    Messages.Reponses = {mrYes};
    {
        TExecuteurScripte supprimer([](QDialog& d) {
            if (auto* choix = dynamic_cast<TDlg110*>(&d)) {
                QTest::mouseClick(choix->RB[1], Qt::LeftButton, {}, QPoint(6, choix->RB[1]->height() / 2));
                choix->SN1->SetValeurI(0);
                QTest::mouseClick(choix->BitBtn1, Qt::LeftButton);
                return;
            }
            auto& liste = dynamic_cast<TDlg107&>(d);
            QTest::mouseClick(liste.SB1, Qt::LeftButton);
            QTest::mouseClick(liste.BitBtn1, Qt::LeftButton);
        });
        A->MenuListeC();
        EXPECT_EQ(supprimer.NbDialogues, 2);
    }
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Supprimer le symbole n° 0 ?"));
    Bouger(*A, TPoint(CoinB.X + 400, CoinB.Y - 1200));
    Bouger(*A, TPoint(CoinB.X, CoinB.Y - 1600));
    EXPECT_EQ(A->Sch->ListS.Count(), 5);
    EXPECT_EQ(SymboleEn(*A->Sch, R1), nullptr);
    EXPECT_EQ(std::get<1>(Etat(*A->Sch)), std::get<1>(initial)) << "every wire where it was";
    A->SB->repaint();

    // In the other document, a carry goes on while the first one's commands
    // run: each window ends its own action only.
    Activer(*B);
    PorterR1(*B);
    {
        TExecuteurScripte annuler(annulerTable);
        A->MenuEditerSymbole();
        EXPECT_EQ(annuler.NbDialogues, 1);
    }
    Bouger(*B, TPoint(CoinB.X, CoinB.Y - 1200));
    EXPECT_NE(SymboleEn(*B->Sch, TPoint(R1.X, R1.Y - 1200)), nullptr) << "still carried";
    QTest::mouseClick(Zone(*B), Qt::LeftButton, {}, Pixel(*B, TPoint(CoinB.X, CoinB.Y - 1200)));
    EXPECT_NE(SymboleEn(*B->Sch, TPoint(R1.X, R1.Y - 1200)), nullptr) << "dropped";
    EXPECT_NE(Etat(*B->Sch), autre);
}

// "Copier une partie": the notice shows one picture, the information one.
TEST_F(BlocsFenetres, AvisPartieCopieeUneSeuleImageInformation)
{
    Options.Edition.Confirmer = true;
    int vus = 0;
    TExecuteurScripte avis([&](QDialog& d) {
        auto& dlg = dynamic_cast<TDialMessageCB_OK&>(d);
        ++vus;
        EXPECT_EQ(dlg.Lab->text(), QStringLiteral("Cette partie est copiée"));
        std::vector<QLabel*> images;
        for (QLabel* l : {dlg.ImConfirm, dlg.ImWarning})
            if (l->isVisible())
                images.push_back(l);
        ASSERT_EQ(images.size(), 1u);
        const QImage attendue = dlg.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32).toImage();
        EXPECT_EQ(images[0]->pixmap().toImage(), attendue);
        EXPECT_EQ(images[0]->pos(), QPoint(16, 10));
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    });
    Outil("M61");
    ASSERT_EQ(A->GetMode(), mMenuCopierBloc);
    Tirer(*A, CoinA, CoinB);
    EXPECT_EQ(vus, 1);
    EXPECT_TRUE(M->Element(QStringLiteral("M62"))->isEnabled());
}
