// The modified mark and the close question on the real main window with two
// documents open: keys that change a document mark it (so Ctrl+Q asks), also
// when a tool window has the focus, a
// refused change leaves it unmarked, and a close answered "Oui" while the
// move tool carries a symbol says why it waits instead of doing nothing.
// After the quit nothing asks; the start's question about the association
// waits its turn with the other reports.

#include "mdiessai.h"

#include "foundation/quandlibre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation_ui/executeurscripte.h"
#include "shell/toolfol.h"
#include "shell/toolsym.h"

#include <QAction>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// The ladder of GenererSchemaFeuillesA4(1, 2, 3): R1 at (2000, 2400), its
// pins there and 12 mm to the right, its body 3 to 9 mm right of it and
// 1.5 mm above and below, wired on both sides; nothing lies below the rows.
constexpr TPoint R1(2000, 2400);
constexpr TPoint BordR1(2600, 2250);
constexpr TPoint Libre(3000, 8000);

const QString TerminerAction = QStringLiteral("Terminer l'action en cours");

QByteArray Lire(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Fermeture : public MDIDeuxDocuments
{
protected:
    void SetUp() override
    {
        MDIDeuxDocuments::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(M.get()));
    }
    void TearDown() override
    {
        // Whatever a test left modified closes without a question.
        for (TChild* c : M->Childs())
            c->Dirty = false;
        MDIDeuxDocuments::TearDown();
    }

    static QWidget* Zone(TChild& c) { return c.SB->viewport(); }
    static QPoint Pixel(TChild& c, TPoint p)
    {
        TPoint e;
        c.SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    static void Aller(TChild& c, TPoint p) { QTest::mouseMove(Zone(c), Pixel(c, p)); }
    /// A key where the focus is, as the user presses it.
    static void Touche(char AK, Qt::KeyboardModifiers AMod = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, AK, AMod);
    }
    static void Touche(Qt::Key AK, Qt::KeyboardModifiers AMod = Qt::NoModifier)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, AK, AMod);
    }
    bool BoutonSauver() const { return M->Element(QStringLiteral("ComFichierSauver"))->isEnabled(); }
    /// The move tool picks R1 in a window and carries it 10 mm down.
    void PorterR1(TChild& c)
    {
        Activer(c);
        // The tool stays chosen after a carry given back: a second click
        // would release it.
        if (c.GetMode() != mDeplacer)
            M->Element(QStringLiteral("dxBB600"))->trigger();
        ASSERT_EQ(c.GetMode(), mDeplacer);
        Aller(c, BordR1);
        QTest::mouseClick(Zone(c), Qt::LeftButton, {}, Pixel(c, BordR1));
        Aller(c, TPoint(BordR1.X, BordR1.Y + 500));
        Aller(c, TPoint(BordR1.X, BordR1.Y + 1000));
        ASSERT_TRUE(c.GetValide());
        ASSERT_EQ(c.GetIndiceDep(), 60);
    }
};

}  // namespace

// A junction placed with "J", a new origin with "O", a symbol mirrored with
// "M": each marks its document, and only it (the save button follows), so
// that Ctrl+Q asks before the change is lost. A mirror that is refused
// changes nothing and leaves the document unmarked.
TEST_F(Fermeture, ToucheQuiChangeLeDocumentLeMarque)
{
    Activer(*A);
    Aller(*A, Libre);
    ASSERT_FALSE(A->Dirty) << "moving the mouse changes nothing";
    const int jonctions = A->Sch->ListJ.Count();
    Touche('j');
    ASSERT_EQ(A->Sch->ListJ.Count(), jonctions + 1);
    EXPECT_TRUE(A->Dirty);
    EXPECT_TRUE(BoutonSauver());
    EXPECT_FALSE(B->Dirty);

    // Ctrl+Q asks for A (B, unchanged, is not asked); Cancel keeps all.
    Messages.Reponses = {mrCancel};
    Touche(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u'"' + A->Sch->FileName + u'"'))
        << Messages.Messages[0].Texte.toStdString();
    EXPECT_TRUE(M->isVisible());
    EXPECT_EQ(M->Childs().size(), 2);

    struct Cas
    {
        char touche;
        TPoint ou;
    };
    for (const Cas& k : {Cas{'o', Libre}, Cas{'M', BordR1}}) {
        SCOPED_TRACE(std::string(1, k.touche));
        Touche(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(A->Dirty);
        const QByteArray avant = Lire(A->Sch->FileName);
        Aller(*A, k.ou);
        Touche(k.touche);
        EXPECT_TRUE(A->Dirty);
        EXPECT_TRUE(BoutonSauver());
        EXPECT_FALSE(B->Dirty);
        Touche(Qt::Key_S, Qt::ControlModifier);
        EXPECT_NE(Lire(A->Sch->FileName), avant) << "the change is saved";
    }

    // Mirrored left to right, R1 would lie across its own wires: refused,
    // nothing changed, nothing marked.
    ASSERT_FALSE(A->Dirty);
    M->Pan3->clear();
    Aller(*A, BordR1);
    Touche('m');
    EXPECT_FALSE(M->Pan3->text().isEmpty()) << "the refusal is told";
    EXPECT_FALSE(A->Dirty);
    EXPECT_FALSE(BoutonSauver());
}

// "J" pressed in a tool window, its list with the focus, reaches the active
// document as the window's own key does: a junction at the cursor, which
// the junction's undo step marks (the window's press never came), in the
// active document only. Through the sheet list and the symbol list.
TEST_F(Fermeture, ToucheDUneFenetreOutilMarqueLeDocumentActif)
{
    struct Cas
    {
        const char* nom;
        QWidget* fenetre;
        QWidget* liste;
        TPoint ou;
    };
    const Cas cas[] = {
        {"sheet list", M->ToolFol, M->ToolFol->LBToolFol, Libre},
        {"symbol list", M->ToolSym, M->ToolSym->LBToolSym, TPoint(Libre.X + 1000, Libre.Y)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Activer(*A);
        Aller(*A, k.ou);
        Touche(Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(A->Dirty);
        ASSERT_FALSE(BoutonSauver());
        const int jonctions = A->Sch->ListJ.Count();
        k.fenetre->show();
        k.fenetre->activateWindow();
        k.liste->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(M->ChildActif(), A);
        QTest::keyClick(k.liste, 'j');
        EXPECT_EQ(A->Sch->ListJ.Count(), jonctions + 1);
        EXPECT_TRUE(A->Dirty);
        EXPECT_TRUE(BoutonSauver());
        EXPECT_FALSE(B->Dirty);
        k.fenetre->hide();
        M->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(M.get()));
    }
}

// Once Ctrl+Q went through (the changed document answered "Non"), nothing
// that comes later from a timer or the channel saves, asks or opens: the
// auto-save tick leaves the file as it was, the file association's question
// (asked later at start while a document is read) is not asked, and a
// hand-over opens no window. Each would either save what the user declined
// or show a window that keeps the program alive with no main window.
TEST_F(Fermeture, ApresQuitterRienNeSauveNiNeDemandeNiNOuvre)
{
    Options.Bak.Confirmer = false;
    Options.Demarre.VerifierAssociation = true;
    Bureau.Associer(QString(), QString());
    const QString c = Chemin(QStringLiteral("c.dv5"));
    EcrireDocument(c);
    Activer(*A);
    Aller(*A, Libre);
    const QByteArray avant = Lire(A->Sch->FileName);
    Touche('j');
    ASSERT_TRUE(A->Dirty);
    Messages.Reponses = {mrNo};
    Touche(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    ASSERT_FALSE(M->isVisible()) << "the quit was refused";
    Messages.Messages.clear();

    M->Timer2Timer();
    EXPECT_TRUE(Lire(A->Sch->FileName) == avant) << "saved by the auto-save";
    M->DemanderAssociationQuandLibre();
    M->DemandeAutreInstance(c);
    QApplication::processEvents();
    EXPECT_TRUE(Messages.Messages.empty()) << Messages.Messages[0].Texte.toStdString();
    EXPECT_EQ(M->Childs().size(), 2);
}

// The start's question about the documents' association is told as the
// other reports that wait for the program to be free: after those queued
// before it, and never while one of them is being told, whatever that one
// runs: a box, a dialog of its own that is no box, or a loop of its own.
// Each time it is asked once, after the report ended.
TEST_F(Fermeture, LaQuestionDeLAssociationAttendSonTour)
{
    Bureau.Associer(QString(), QString());
    const QString question = QStringLiteral("Extension de fichier: DV5");
    const auto questions = [&] {
        return std::count_if(Messages.Messages.begin(), Messages.Messages.end(),
                             [&](const TDemandeMessage& m) { return m.Texte.startsWith(question); });
    };
    struct Cas
    {
        const char* nom;
        /// What the report runs; `demander` asks the question from inside it.
        std::function<void(const std::function<void()>& demander)> rapport;
        /// The question is asked once the report is queued, not from inside.
        bool apres;
    };
    const auto plusTard = [](int ms, const std::function<void()>& f) { QTimer::singleShot(ms, f); };
    const Cas cas[] = {
        {"a box queued before",
         [](const std::function<void()>&) { AfficherMessageDlg(QStringLiteral("Avant"), mtInformation, mbOK, 0); },
         true},
        {"a dialog of its own",
         [&](const std::function<void()>& demander) {
             QDialog d(M.get());
             plusTard(0, [&] {
                 demander();
                 plusTard(300, [&] { d.accept(); });
             });
             d.exec();
         },
         false},
        {"a loop of its own",
         [&](const std::function<void()>& demander) {
             QEventLoop boucle;
             plusTard(0, [&] {
                 demander();
                 plusTard(300, [&] { boucle.quit(); });
             });
             boucle.exec();
         },
         false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Options.Demarre.VerifierAssociation = true;
        Messages.Messages.clear();
        Messages.Reponses = k.apres ? std::deque<TModalResult>{mrOk, mrNo} : std::deque<TModalResult>{mrNo};
        const auto demander = [&] { M->DemanderAssociationQuandLibre(); };
        qsizetype pendant = -1;
        AnnoncerQuandLibre(M.get(), TGenreRapport::Boite, [&] {
            k.rapport(demander);
            pendant = questions();
        });
        if (k.apres)
            demander();
        EXPECT_TRUE(Attendre([&] { return questions() > 0; }, 5000)) << "never asked";
        QTest::qWait(300);
        EXPECT_EQ(pendant, 0) << "asked while the report was told, or before it";
        EXPECT_EQ(questions(), 1);
        if (k.apres && Messages.Messages.size() == 2) {
            EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Avant"));
        }
    }
}

// A close while the move tool carries a symbol in B, the first window
// opened, A active: by Ctrl+Q and by "Fermer tous" (which closes A after B),
// B waits for the carry as a command does, before any question: nothing is
// asked or saved, B stays open with its carry, and the status bar says why.
// Once the carry is given back, the same close asks, and "Oui" saves B.
TEST_F(Fermeture, FermerPendantUnPortDitPourquoi)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TMDI&)> fermer;
        bool fenetresFermees;  // the route closes the windows one by one
    };
    const Cas cas[] = {
        {"Ctrl+Q", [](TMDI&) { Touche(Qt::Key_Q, Qt::ControlModifier); }, false},
        {"Fermer tous", [](TMDI& m) { m.Element(QStringLiteral("M07"))->trigger(); }, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString fichierB = B->Sch->FileName;
        const QByteArray avant = Lire(fichierB);
        PorterR1(*B);
        ASSERT_TRUE(B->Dirty) << "the carry's press marked it";
        Activer(*A);
        ASSERT_TRUE(B->GetValide()) << "the carry goes on in the other window";

        Messages.Messages.clear();
        Messages.Reponses = {mrYes};
        M->Pan3->clear();
        k.fermer(*M);
        EXPECT_TRUE(Messages.Messages.empty()) << "asked before the carry ends";
        EXPECT_EQ(M->Pan3->text(), TerminerAction);
        EXPECT_EQ(Lire(fichierB), avant) << "nothing saved";
        EXPECT_TRUE(M->Childs().contains(B));
        EXPECT_TRUE(B->GetValide()) << "still carried";
        EXPECT_TRUE(B->Dirty);
        EXPECT_TRUE(M->isVisible());
        EXPECT_EQ(M->Childs().contains(A), !k.fenetresFermees);

        // Escape gives the carry back; the same close then saves B.
        Activer(*B);
        Touche(Qt::Key_Escape);
        ASSERT_FALSE(B->GetValide());
        Messages.Messages.clear();
        Messages.Reponses = {mrYes};
        k.fermer(*M);
        ASSERT_EQ(Messages.Messages.size(), 1u) << "only B is asked";
        EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(u'"' + fichierB + u'"'));
        EXPECT_FALSE(B->Dirty);
        if (k.fenetresFermees) {
            EXPECT_TRUE(Attendre([&] { return M->Childs().isEmpty(); }));
            return;
        }
        // The main window closed: shown again for the next route.
        EXPECT_FALSE(M->isVisible());
        M->show();
        M->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(M.get()));
    }
}

// While the move tool carries a symbol in A, with B open beside it, a save
// by Ctrl+S, by the tool bar's button and by the File menu waits as every
// command does, with "Terminer l'action en cours": nothing is written and
// the carry goes on. Once the carry is given back, Ctrl+S saves A.
TEST_F(Fermeture, SauverPendantUnPortAttend)
{
    const QString fichierA = A->Sch->FileName;
    const QString fichierB = B->Sch->FileName;
    const QByteArray avantA = Lire(fichierA);
    const QByteArray avantB = Lire(fichierB);
    PorterR1(*A);
    ASSERT_TRUE(A->Dirty);
    QAction* sauver = M->Element(QStringLiteral("ComFichierSauver"));
    QToolButton* bouton = nullptr;
    for (QToolButton* b : M->findChildren<QToolButton*>())
        if (b->defaultAction() == sauver && b->isVisible())
            bouton = b;
    ASSERT_NE(bouton, nullptr);
    struct Cas
    {
        const char* nom;
        std::function<void()> sauver;
    };
    const Cas cas[] = {
        {"Ctrl+S", [] { Touche(Qt::Key_S, Qt::ControlModifier); }},
        {"bouton", [&] { QTest::mouseClick(bouton, Qt::LeftButton); }},
        {"menu", [&] { sauver->trigger(); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        M->Pan3->clear();
        k.sauver();
        EXPECT_EQ(M->Pan3->text(), TerminerAction);
        EXPECT_EQ(Lire(fichierA), avantA) << "nothing saved";
        EXPECT_TRUE(A->GetValide()) << "still carried";
        EXPECT_TRUE(A->Dirty);
    }
    Touche(Qt::Key_Escape);
    ASSERT_FALSE(A->GetValide());
    Touche(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(A->Dirty);
    EXPECT_NE(Lire(fichierA), avantA) << "saved once the carry ended";
    EXPECT_EQ(Lire(fichierB), avantB) << "only the active document";
}

// While the move tool carries a symbol in the active window, Ctrl+O and a
// document handed over by a later start wait as every command does, with
// "Terminer l'action en cours": no file dialog, no window, the carry goes
// on. Once the carry is given back, the handed-over document opens.
TEST_F(Fermeture, OuvrirPendantUnPortAttend)
{
    const QString c = Chemin(QStringLiteral("c.dv5"));
    EcrireDocument(c);
    PorterR1(*A);
    {
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, c); });
        M->Pan3->clear();
        Touche(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(executeur.NbDialogues, 0);
    }
    EXPECT_EQ(M->Pan3->text(), TerminerAction);
    EXPECT_EQ(M->Childs().size(), 2);

    M->Pan3->clear();
    M->DemandeAutreInstance(c);
    EXPECT_EQ(M->Pan3->text(), TerminerAction);
    EXPECT_EQ(M->Childs().size(), 2);
    EXPECT_TRUE(A->GetValide()) << "the carry goes on";

    Touche(Qt::Key_Escape);
    ASSERT_FALSE(A->GetValide());
    ASSERT_TRUE(Attendre([&] { return M->Childs().size() == 3; }));
    EXPECT_EQ(M->ChildActif()->Sch->FileName, c);
}
