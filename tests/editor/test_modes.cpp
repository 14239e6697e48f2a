// The edit modes driven as a user does: tool modes entered and ended, the
// mouse of the drawing area and the keys of the window, the change of active
// sheet.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/arith.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "model/folio.h"
#include "schematic/block.h"
#include "schematic/symbole.h"
#include "schematic/vre.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QScrollBar>
#include <functional>

namespace {

// Fixture that writes a three-sheet document before each test and opens windows on it at a known
// view, so the pixel positions the tests use map to fixed model points.
class Modes : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        Document = Chemin(QStringLiteral("plan.dv5"));
        // The 3 is the number of sheets written: ChangerDeFeuille asserts that ListFo.Count() is 3
        // on a window opened from this file.
        EcrireDocument(Document, 3);
    }
    // Each call makes a new window at zoom 1 with both scroll bars at 0, so a viewport pixel (x,
    // y) is model point (20x, 20y). Later tests rely on this, for example the division by 20 in
    // ChaqueToucheDeCaractere.
    std::unique_ptr<TChild> Ouvrir()
    {
        auto c = Creer(3, Document);
        c->ChangerZoom(1, false, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        return c;
    }
    // Mouse events go to the scroll box's viewport, while key clicks go to SB itself or to
    // whatever widget has the focus.
    static QWidget* Zone(TChild& c) { return c.SB->viewport(); }
    // Panel 3 of the MDI recorder is where mode hints, refusals and short messages land.
    QString Statut() { return MDI.Panneaux[3]; }

    QString Document;
};

// Entering each tool mode through BtnSB must set the mode, store the tag as given, and replace the
// status text with that mode's hint.
TEST_F(Modes, EntrerUnModeMontreSonAide)
{
    auto c = Ouvrir();
    struct Cas
    {
        int tag;
        TMode mode;
        QString aide;
    };
    const Cas cas[] = {
        {406, mEntreBusNew, QStringLiteral("BG: Placer \\ BD: Annuler \\ ESC: Fin")},
        {400, mFilNew, QStringLiteral("BG: Nouvel angle \\ BD: Nouveau fil \\ ESC: Fin")},
        {402, mJonctionNew, QStringLiteral("BG: Placer \\ ESC: Fin")},
        {-1, mSymboleNew, QStringLiteral("BG: Placer \\ BD: Tourner de 90° \\ M,m:Mirroir H & V \\ ESC: Fin")},
        {605, mScinderConducteur,
         QStringLiteral("BG: Couper, scinder, ajuster et simplifier \\ BD: Menu : Couper, scinder ou ajuster et "
                        "simplifier \\ ESC: Fin")},
        {1102, mChangerOrigine, QStringLiteral("BG: Placer l'origine \\ ESC: Fin")},
        // No hint: the text the end of the previous mode left (empty).
        {600, mDeplacer, QString()},
    };
    // The panel is set to "avant" before each entry, so an expected empty hint proves the panel
    // was cleared rather than left untouched.
    for (const Cas& k : cas) {
        MDI.Panneaux[3] = QStringLiteral("avant");
        c->BtnSB(k.tag, true, k.mode);
        EXPECT_EQ(c->GetMode(), k.mode);
        EXPECT_EQ(c->MDIState.Tag, k.tag);
        EXPECT_EQ(Statut(), k.aide) << int(k.mode);
    }
    // A released tool button ends the mode and releases the buttons.
    const int relever = MDI.NbRelever;
    // The same call with false is a released button. It drops the mode to mNul and releases the
    // buttons exactly once, as the counter's step of one shows.
    c->BtnSB(600, false, mDeplacer);
    EXPECT_EQ(c->GetMode(), mNul);
    EXPECT_EQ(MDI.NbRelever, relever + 1);
}

// Middle, left and right clicks with no tool active: what each changes in the document state and
// in the status panel.
TEST_F(Modes, LesClicsMarquentModifie)
{
    auto c = Ouvrir();
    // Clearing Dirty and setting VerifOK first means the later opposite values can only come from
    // the left click.
    c->FichierPropre();
    c->Sch->ParamT.VerifOK = true;
    // Middle button without the pan option: the wheel's axis, nothing else.
    QTest::mouseClick(Zone(*c), Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_TRUE(EtatEditeur.RouletteHorizontale);
    EXPECT_FALSE(c->Dirty);
    QTest::mouseClick(Zone(*c), Qt::MiddleButton, {}, QPoint(200, 200));
    EXPECT_FALSE(EtatEditeur.RouletteHorizontale);

    // Without a tool: the left button does nothing, yet the document counts
    // as changed; the right one opens the action popup.
    QTest::mouseClick(Zone(*c), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(c->Dirty);
    EXPECT_FALSE(c->Sch->ParamT.VerifOK);
    EXPECT_EQ(Statut(), QStringLiteral("Bouton non actif actuellement"));
    Options.PopupAction = true;
    Options.Souris.ResterAffiche = false;
    QTest::mouseClick(Zone(*c), Qt::RightButton, {}, QPoint(200, 200));
    ASSERT_EQ(MDI.MenusAction.size(), 1u);
    // Off the pointer, so that the release picks no item.
    EXPECT_EQ(MDI.MenusAction[0], Zone(*c)->mapToGlobal(QPoint(150, 180)));
    Options.PopupAction = false;
    // With PopupAction off, the right click adds no popup, so the count stays at one.
    QTest::mouseClick(Zone(*c), Qt::RightButton, {}, QPoint(200, 200));
    EXPECT_EQ(MDI.MenusAction.size(), 1u);
}

// The zoom-rectangle tool: a right click, a plain click, and a drag, with Escape both during and
// after the drag.
TEST_F(Modes, RectangleDeZoomALaSouris)
{
    auto c = Ouvrir();
    c->BtnSB(201, true, mZoomZone);
    // The right button opens the action popup and leaves the view.
    Options.PopupAction = true;
    QTest::mouseClick(Zone(*c), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_EQ(MDI.MenusAction.size(), 1u);
    EXPECT_DOUBLE_EQ(c->Zoom, 1);
    // A click: x 1.65 with the clicked point (snapped to 0.5 mm) centred.
    QTest::mouseClick(Zone(*c), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_DOUBLE_EQ(c->Zoom, 1.65);
    // At zoom 1 the clicked pixel (300, 200) is model (6000, 4000), 20 units per pixel. After the
    // zoom, that point must map to the middle of the client area.
    TPoint s;
    c->SchemaVersEcran(TPoint(6000, 4000), s);
    EXPECT_EQ(s, TPoint(c->ClientWidth() / 2, c->ClientHeight() / 2));

    // A drag keeping the window's proportions: its width fills the window.
    c->ChangerZoom(1, false, false);
    c->SB->horizontalScrollBar()->setValue(0);
    c->SB->verticalScrollBar()->setValue(0);
    // A copy of the image before the press, so the next check proves that the drag drew a rubber
    // band.
    const QImage avant = c->SB->Image().copy();
    QTest::mousePress(Zone(*c), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(Zone(*c), QPoint(300, 400));
    EXPECT_NE(c->SB->Image(), avant);

    // Escape cannot end the mode while the rectangle is drawn.
    QTest::keyClick(c->SB, Qt::Key_Escape);
    EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
    EXPECT_EQ(c->GetMode(), mZoomZone);
    // Retour stays true while the rectangle is being drawn; it is what blocks Escape here.
    EXPECT_TRUE(c->Retour);

    QTest::mouseRelease(Zone(*c), Qt::LeftButton, {}, QPoint(300, 400));
    EXPECT_FALSE(c->Retour);
    // The dragged width is 200 pixels (x from 100 to 300) at zoom 1, and ClientWidth/5.0/40 equals
    // ClientWidth/200. An 800-pixel client, for example, gives zoom 4. The new horizontal position
    // comes from the left edge at model x 2000.
    EXPECT_DOUBLE_EQ(c->Zoom, c->ClientWidth() / 5.0 / 40);
    EXPECT_EQ(c->PositionH(), Round(2000 * c->GetPasReal() / 100));
    // Now Escape ends it.
    QTest::keyClick(c->SB, Qt::Key_Escape);
    EXPECT_EQ(c->GetMode(), mNul);
    EXPECT_EQ(Statut(), QString());
}

// Choosing another tool in the middle of a zoom drag must end the drag, erase its rectangle, and
// ignore the release that follows.
TEST_F(Modes, UnAutreOutilEffaceLeRetourDeLAncien)
{
    auto c = Ouvrir();
    // The picture before any tool is entered is the reference for "no rectangle left behind".
    const QImage sans = c->SB->Image().copy();
    c->BtnSB(201, true, mZoomZone);
    QTest::mousePress(Zone(*c), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(Zone(*c), QPoint(300, 400));
    // GetValide is true once the press and move have started the rectangle.
    ASSERT_TRUE(c->GetValide());
    c->BtnSB(600, true, mDeplacer);
    EXPECT_EQ(c->GetMode(), mDeplacer);
    EXPECT_FALSE(c->GetValide());
    EXPECT_FALSE(c->Retour);
    // A forced repaint so that the comparison sees what the window now draws.
    c->SB->repaint();
    EXPECT_EQ(c->SB->Image(), sans) << "no rectangle stays behind";
    // The release that follows belongs to no action.
    QTest::mouseRelease(Zone(*c), Qt::LeftButton, {}, QPoint(300, 400));
    // Zoom is still 1: the release reached no zoom action.
    EXPECT_DOUBLE_EQ(c->Zoom, 1);
}

// The hand tool pans opposite to the drag. From scroll (300, 300), a move of (-40, +30) pixels
// gives 300+40 = 340 horizontally and 300-30 = 270 vertically.
TEST_F(Modes, DeplacerLaVueALaSouris)
{
    auto c = Ouvrir();
    c->ChangerZoom(2, false, false);
    c->SB->horizontalScrollBar()->setValue(300);
    c->SB->verticalScrollBar()->setValue(300);
    c->BtnSB(205, true, mMain);
    EXPECT_EQ(Statut(), QStringLiteral("BG: Glisser \\ ESC: Fin"));
    // A right click before the drag; the exact positions after the drag show it did not shift the
    // view.
    QTest::mouseClick(Zone(*c), Qt::RightButton, {}, QPoint(100, 100));
    QTest::mousePress(Zone(*c), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(Zone(*c), QPoint(60, 130));
    EXPECT_EQ(c->PositionH(), 340);
    EXPECT_EQ(c->PositionV(), 270);
    QTest::mouseRelease(Zone(*c), Qt::LeftButton, {}, QPoint(60, 130));
    // After the release, moving the mouse no longer pans.
    QTest::mouseMove(Zone(*c), QPoint(0, 0));
    EXPECT_EQ(c->PositionH(), 340);
}

// With ClicDeplacer on, a middle press temporarily switches to the hand mode while remembering the
// current tool. The release gives that tool back, with its tag and hint.
TEST_F(Modes, LeBoutonDuMilieuDeplaceLaVuePuisRendLOutil)
{
    Options.Souris.ClicDeplacer = true;
    auto c = Ouvrir();
    c->ChangerZoom(2, false, false);
    c->SB->horizontalScrollBar()->setValue(300);
    c->SB->verticalScrollBar()->setValue(300);
    c->BtnSB(201, true, mZoomZone);
    c->FichierPropre();
    // FichierPropre just before the press makes Dirty's true value the press's own effect.
    QTest::mousePress(Zone(*c), Qt::MiddleButton, {}, QPoint(100, 100));
    EXPECT_EQ(c->GetMode(), mMain);
    EXPECT_EQ(c->GetOldMode(), mZoomZone);
    EXPECT_TRUE(c->Dirty);
    QTest::mouseMove(Zone(*c), QPoint(60, 130));
    // This uses the same arithmetic as the hand tool: 300 - (60 - 100) = 340 and 300 - (130 - 100)
    // = 270.
    EXPECT_EQ(c->PositionH(), 340);
    EXPECT_EQ(c->PositionV(), 270);
    QTest::mouseRelease(Zone(*c), Qt::MiddleButton, {}, QPoint(60, 130));
    EXPECT_EQ(c->GetMode(), mZoomZone);
    EXPECT_EQ(c->MDIState.Tag, 201);
    EXPECT_EQ(Statut(), QStringLiteral("BG: Zoomer \\ ESC: Fin"));
}

// Setting the origin by mouse: a right click leaves it where it was, and a left click moves it to
// the snapped point.
TEST_F(Modes, OrigineALaSouris)
{
    Options.Regle = true;
    auto c = Ouvrir();
    c->ChangerZoom(2, false, false);
    c->ChangerAccro(1, true);
    c->BtnSB(1102, true, mChangerOrigine);
    c->FichierPropre();
    QTest::mouseClick(Zone(*c), Qt::RightButton, {}, QPoint(81, 41));
    EXPECT_EQ(c->Sch->Dive.Origine, TPoint(400, 400));
    QTest::mouseClick(Zone(*c), Qt::LeftButton, {}, QPoint(81, 41));
    // At zoom 2 a pixel is 10 units, so (81, 41) is model (810, 410), stored after snapping as
    // (800, 400).
    EXPECT_EQ(c->Sch->Dive.Origine, TPoint(800, 400));
    EXPECT_TRUE(c->Dirty);
    // The origin change marks the document changed but leaves no undo step.
    EXPECT_FALSE(c->GetAnnuler().Valide());
}

TEST_F(Modes, LaPositionDuCurseurSuitLaSouris)
{
    Options.Regle = true;
    auto c = Ouvrir();
    c->ChangerAccro(0, false);
    // SourisMove is forced false first, so its true value below proves the mouse move set it.
    c->Sch->Compteur.SourisMove = false;
    // (81, 41) pixels at zoom 1: 16.2 mm, 8.2 mm, snapped to 4 mm.
    QTest::mouseMove(Zone(*c), QPoint(81, 41));
    // The snapped point is 16 mm and 8 mm. The panels read it relative to the (400, 400) origin
    // the origin test starts from, that is 4 mm, giving 12 mm and 4 mm.
    EXPECT_EQ(MDI.Panneaux[0], QStringLiteral("12.000 mm"));
    EXPECT_EQ(MDI.Panneaux[1], QStringLiteral("4.000 mm"));
    EXPECT_TRUE(c->Sch->Compteur.SourisMove);
    // The horizontal ruler's marker is offset by the vertical ruler's width, while the vertical
    // ruler's marker is the raw viewport y.
    EXPECT_EQ(c->RH->Position(), c->RV->width() + 81);
    EXPECT_EQ(c->RV->Position(), 41);
}

// '+' and '-' step between fixed zoom levels: 3 goes to 4 and 1.2 goes to 1. At 8 and at 0.2 the
// zoom stays put and a refusal message appears.
TEST_F(Modes, TouchesDeZoom)
{
    auto c = Ouvrir();
    struct Cas
    {
        double zoom;
        char touche;
        double attendu;
        QString message;
    };
    const Cas cas[] = {
        {8, '+', 8, QStringLiteral("Pas de zoom supérieur")},
        {3, '+', 4, QString()},
        {0.2, '-', 0.2, QStringLiteral("Pas de zoom inférieur")},
        {1.2, '-', 1, QString()},
    };
    for (const Cas& k : cas) {
        c->ChangerZoom(k.zoom, false, false);
        // The panel is cleared before each key, so an expected empty text proves no message was
        // written.
        MDI.Panneaux[3].clear();
        QTest::keyClick(c->SB, k.touche);
        EXPECT_DOUBLE_EQ(c->Zoom, k.attendu) << k.zoom << k.touche;
        EXPECT_EQ(Statut(), k.message) << k.zoom << k.touche;
    }
}

TEST_F(Modes, TouchesSansActionEtTouchesDeDeplacement)
{
    auto c = Ouvrir();
    // A character with no action writes a refusal to the status panel.
    QTest::keyClick(c->SB, 'q');
    EXPECT_EQ(Statut(), QStringLiteral("Touche non active"));
    // Keys of the key-down table never reach the characters.
    MDI.Panneaux[3].clear();
    c->SB->verticalScrollBar()->setValue(100);
    const int pas = c->SB->verticalScrollBar()->singleStep();
    ASSERT_GT(pas, 0);
    QTest::keyClick(c->SB, Qt::Key_Down);
    // Down scrolls one singleStep from 100, and two Ups then end one step below 100.
    EXPECT_EQ(c->PositionV(), 100 + pas);
    QTest::keyClick(c->SB, Qt::Key_Up);
    QTest::keyClick(c->SB, Qt::Key_Up);
    EXPECT_EQ(c->PositionV(), 100 - pas);
    // Escape with no mode active clears the status text.
    QTest::keyClick(c->SB, Qt::Key_Escape);
    EXPECT_EQ(Statut(), QString());
    // The same keys while another part of the window has the focus.
    QTest::keyClick(c->RH, 'q');
    EXPECT_EQ(Statut(), QStringLiteral("Touche non active"));
}

// 'h' toggles a cross marker at the snapped cursor point, and 'H' removes them all.
TEST_F(Modes, LeHDeuxFoisAuMemePoint)
{
    auto c = Ouvrir();
    c->ChangerAccro(0, false);
    QTest::mouseMove(Zone(*c), QPoint(200, 150));
    QTest::keyClick(c->SB, 'h');
    ASSERT_EQ(c->GetCroix().LPoint.Count(), 1);
    EXPECT_TRUE(c->GetCroix().Visible);
    QTest::mouseMove(Zone(*c), QPoint(201, 151));  // the same snapped point
    QTest::keyClick(c->SB, 'h');
    EXPECT_EQ(c->GetCroix().LPoint.Count(), 0);
    // "H" takes every marker away.
    QTest::keyClick(c->SB, 'h');
    // The third 'h', still at the first point, put a marker back; a second point then makes two.
    QTest::mouseMove(Zone(*c), QPoint(400, 300));
    QTest::keyClick(c->SB, 'h');
    ASSERT_EQ(c->GetCroix().LPoint.Count(), 2);
    QTest::keyClick(c->SB, 'H');
    EXPECT_EQ(c->GetCroix().LPoint.Count(), 0);
    EXPECT_FALSE(c->GetCroix().Visible);
}

// Plain keys pressed in the child window must not fire the main window's shortcuts bound to the
// same keys, while a Ctrl shortcut still fires.
TEST_F(Modes, LesRaccourcisDeLaFenetrePrincipaleNePrennentPasLesCaracteres)
{
    QMainWindow principale;
    int declenchements = 0;
    for (const QKeySequence& k : {QKeySequence(QStringLiteral("Q")), QKeySequence(QStringLiteral("+")),
                                  QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Q)}) {
        auto* a = new QAction(&principale);
        a->setShortcut(k);
        // Each of the four actions counts its triggers in the same counter.
        QObject::connect(a, &QAction::triggered, [&] { ++declenchements; });
        principale.addAction(a);
    }
    auto c = std::make_unique<TChild>(&principale, 3, Document, QString(), false);
    principale.setCentralWidget(c.get());
    principale.resize(823, 623);
    principale.show();
    // The pending show events are processed before activation and focus, so the key clicks reach a
    // visible, focused window.
    QApplication::processEvents();
    principale.activateWindow();
    c->SB->setFocus();
    QTest::keyClick(c->SB, 'q');
    EXPECT_EQ(Statut(), QStringLiteral("Touche non active"));
    c->ChangerZoom(1, false, false);
    QTest::keyClick(c->SB, '+');
    // '+' from zoom 1 gives 1.5, and PageDown goes from sheet 0 to sheet 1, both without
    // triggering any shortcut.
    EXPECT_DOUBLE_EQ(c->Zoom, 1.5);
    QTest::keyClick(c->SB, Qt::Key_PageDown);
    EXPECT_EQ(c->Sch->Dive.FActif, 1);
    EXPECT_EQ(declenchements, 0);
    // A command key stays the main window's.
    QTest::keyClick(c->SB, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(declenchements, 1);
    // The main window gives up its central widget, so the child is deleted only through c.
    principale.takeCentralWidget();
}

// Sheet keys are 1-based while FActif is 0-based. PageDown and PageUp wrap around the three
// sheets, and each sheet keeps its own zoom.
TEST_F(Modes, ChangerDeFeuille)
{
    auto c = Ouvrir();
    ASSERT_EQ(c->Sch->ListFo.Count(), 3);
    c->ChangerZoom(2, false, false);
    // The last sheet, then Page Down: the first one.
    QTest::keyClick(c->SB, '3');
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    EXPECT_DOUBLE_EQ(c->Zoom, 1) << "each sheet keeps its view";
    QTest::keyClick(c->SB, Qt::Key_PageDown);
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    EXPECT_DOUBLE_EQ(c->Zoom, 2);
    // Changing the sheet appends this window's schema to the MDI's list of sheet refreshes.
    EXPECT_EQ(MDI.ListesFolio.back(), c->Sch.get());
    QTest::keyClick(c->SB, Qt::Key_PageUp);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    // A left click on panel 2 goes to the next sheet, wrapping from 2 to 0; a right click goes
    // back, from 0 to 2.
    c->Panel2Click(Qt::LeftButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 0);
    c->Panel2Click(Qt::RightButton);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);

    // A sheet that does not exist.
    QTest::keyClick(c->SB, '9');
    // '9' is beyond the three sheets: one message, and the active sheet is unchanged.
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Cette feuille n'existe pas."));
    EXPECT_EQ(c->Sch->Dive.FActif, 2);

    // Not while an action is under way.
    c->BtnSB(201, true, mZoomZone);
    QTest::mousePress(Zone(*c), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::keyClick(c->SB, Qt::Key_PageDown);
    EXPECT_EQ(c->Sch->Dive.FActif, 2);
    EXPECT_EQ(Statut(), QStringLiteral("Terminer l'action en cours"));
    QTest::mouseRelease(Zone(*c), Qt::LeftButton, {}, QPoint(100, 100));
}

// Escape during a move drag restores the snapshot taken at its start, clears the dragged symbol,
// and stays in the move mode without adding an undo step.
TEST_F(Modes, EchapDansUnDeplacementRendLeDocument)
{
    auto c = Ouvrir();
    c->BtnSB(600, true, mDeplacer);
    // The move mode's snapshot at the start of a drag, then the drag.
    c->Sauver(QStringLiteral("Déplacer"));
    TSymbole* s = c->Sch->ListS.GetSymbole(0);
    const TPoint origine = s->Origine;
    s->Deplacer(TPoint(400, 0));
    // The test accessor sets the drag state as a real press would: Valide on and S1_mem pointing
    // to the moved symbol.
    TEssaiChild(*c).Valide() = true;
    TEssaiChild(*c).S1_mem() = s;
    // The recorder is cleared so the check below sees only the button Escape re-presses.
    MDI.BoutonsMode.clear();
    QTest::keyClick(c->SB, Qt::Key_Escape);
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->Origine, origine);
    EXPECT_EQ(TEssaiChild(*c).S1_mem(), nullptr);
    EXPECT_EQ(c->GetMode(), mDeplacer);
    EXPECT_FALSE(c->GetValide());
    EXPECT_EQ(MDI.BoutonsMode, std::vector<int>{600});
    EXPECT_FALSE(c->GetAnnuler().Valide());
}

TEST_F(Modes, CouleurDeTousLesSymboles)
{
    auto c = Ouvrir();
    c->FichierPropre();
    // The two answers are consumed in order: No for 'd', then Yes for 'D'.
    Messages.Reponses = {mrNo, mrYes};
    QTest::keyClick(c->SB, 'd');
    // Answered No: no undo step and the document stays clean.
    EXPECT_FALSE(c->GetAnnuler().Valide());
    EXPECT_FALSE(c->Dirty);
    QTest::keyClick(c->SB, 'D');
    ASSERT_EQ(Messages.Messages.size(), 2u);
    EXPECT_EQ(Messages.Messages[1].Texte, QStringLiteral("Modifier la couleur de TOUS les symboles ( bleu ) ?"));
    // Answered Yes: the undo step is named after the question, and the first symbol's first
    // contour takes the new colour.
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Modifier la couleur de TOUS les symboles ( bleu ) ?"));
    EXPECT_EQ(c->Sch->ListS.GetSymbole(0)->LCo.Objet<TContour>(0)->Color, 0x800000);
    EXPECT_TRUE(c->Dirty);
}

TEST_F(Modes, RepeterUneEntreeDeBus)
{
    auto c = Ouvrir();
    // With no previous bus entries to repeat, 'r' only reports that it cannot place one.
    QTest::keyClick(c->SB, 'r');
    EXPECT_EQ(Statut(), QStringLiteral("Placement automatique impossible"));

    // Two entries one step apart, as the bus-entry tool leaves them.
    TEssaiChild t(*c);
    // Ent2 is the older entry and Ent1 the newer, 200 units lower with the next label.
    t.Ent2() = TEntreBus(TPoint(2000, 2000), TPoint(2400, 2000), QStringLiteral("D0"), 2);
    t.Ent1() = TEntreBus(TPoint(2000, 2200), TPoint(2400, 2200), QStringLiteral("D1"), 2);
    const int avant = c->Sch->ListE.Count();
    QTest::keyClick(c->SB, 'r');
    ASSERT_EQ(c->Sch->ListE.Count(), avant + 1);
    const TEntreBus* d2 = c->Sch->ListE.EntreBus(avant);
    // The repeat continues the step from the last two: y 2200 + 200 = 2400, label D1 becomes D2.
    // 'R' then gives 2600 and D3.
    EXPECT_EQ(d2->A1, TPoint(2000, 2400));
    EXPECT_EQ(d2->Text, QStringLiteral("D2"));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Répétition Entrée de bus"));
    QTest::keyClick(c->SB, 'R');
    EXPECT_EQ(c->Sch->ListE.EntreBus(avant + 1)->A1, TPoint(2000, 2600));
    EXPECT_EQ(c->Sch->ListE.EntreBus(avant + 1)->Text, QStringLiteral("D3"));
}

/// The symbol dialogs and the journal window as the keys reach them.
class DialoguesEtJournal final : public IDialoguesSymbole, public IAffichageJournal
{
public:
    // Each showing of a dialog or of the journal appends its name to Ouvertures; the other members
    // return fixed values or do nothing.
    void MontrerPlacement() override { Ouvertures.append(QStringLiteral("placement")); }
    void MontrerBibliotheque(TChild&) override { Ouvertures.append(QStringLiteral("bibliotheque")); }
    bool UseNumPorteAuto() const override { return true; }
    const TSymbole* SymboleGlisse(const QString&, int&) const override { return nullptr; }
    void AfficherPage(const QString&, const QString&) override {}
    void EffacerPage() override {}
    void Montrer() override { Ouvertures.append(QStringLiteral("journal")); }
    void AllerALaFin() override {}
    void AllerAuDebut() override {}
    void ChangerLegende(const QString&) override {}

    // The order and count of openings, cleared before each key so one opening shows as a one-item
    // list.
    QStringList Ouvertures;
};

// Every character key of the window, pressed on the widget that has the
// keyboard focus with the cursor over a given point of the first sheet.
TEST_F(Modes, ChaqueToucheDeCaractere)
{
    DialoguesEtJournal dj;
    // For this test's scope, the symbol dialog service returns dj, and the journal shows through
    // dj until it is reset at the end.
    TGardeService<IDialoguesSymbole*()> gardeDialogues(ServiceDialoguesSymbole(),
                                                       [&]() -> IDialoguesSymbole* { return &dj; });
    Journal.DefinirAffichage(&dj);
    // Model points of the generated sheet: the top line of the first
    // resistor's body (origin 2000, 2400), the wire after it, and a place
    // with nothing.
    const TPoint corps(2600, 2260);
    const TPoint fil(3500, 2400);
    const TPoint vide(12000, 10000);
    using Verif = std::function<void(TChild&)>;
    struct Cas
    {
        char touche;
        TPoint curseur;
        Verif avant;
        Verif apres;
    };
    // Each builder returns a check to run after the key, capturing its expected value.
    const auto statut = [this](const QString& t) { return [this, t](TChild&) { EXPECT_EQ(Statut(), t); }; };
    const auto zoom = [](double z) { return [z](TChild& c) { EXPECT_DOUBLE_EQ(c.Zoom, z); }; };
    const auto ouvert = [&dj](const QString& o) {
        return [&dj, o](TChild&) { EXPECT_EQ(dj.Ouvertures, QStringList{o}); };
    };
    // Exactly one message must have been shown, and its text must start with the given prefix.
    const auto message = [this](const QString& debut) {
        return [this, debut](TChild&) {
            ASSERT_EQ(Messages.Messages.size(), 1u);
            EXPECT_TRUE(Messages.Messages[0].Texte.startsWith(debut)) << Messages.Messages[0].Texte.toStdString();
        };
    };
    // The mirror check for the first resistor: the origin is fixed, while pin 2's x offset (1200)
    // and field 1's offsets (400, 500) carry the signs dx and dy. An undo step and Dirty are also
    // required.
    const auto miroir = [this](int dx, int dy) {
        return [this, dx, dy](TChild& c) {
            const TSymbole* s = c.Sch->ListS.GetSymbole(0);
            EXPECT_EQ(s->Origine, TPoint(2000, 2400));
            EXPECT_EQ(s->LBr.Broche(1)->Pos, TPoint(2000 + dx * 1200, 2400));
            EXPECT_EQ(s->Champ[1].Pos, TPoint(2000 + dx * 400, 2400 + dy * 500));
            EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Miroir symbole"));
            EXPECT_TRUE(c.Dirty);
        };
    };
    // Expected effects: '+' and '-' from zoom 1 give 1.5 and 0.8; '1' after going to sheet 2
    // returns to sheet 0; 'e' centres the cursor point; 'j' and 'o' put a junction and the origin
    // at the cursor point.
    const Cas cas[] = {
        {' ', vide, {}, statut(QString())},
        {'*', vide, {}, [](TChild& c) { EXPECT_GT(c.Zoom, 2); }},
        {'/', vide, {}, [](TChild& c) { EXPECT_LT(c.Zoom, 1); }},
        {'+', vide, {}, zoom(1.5)},
        {'-', vide, {}, zoom(0.8)},
        {',', vide, {}, ouvert(QStringLiteral("bibliotheque"))},
        {'?', vide, {}, ouvert(QStringLiteral("bibliotheque"))},
        {'1', vide, [](TChild& c) { c.ChangerFolio(2); }, [](TChild& c) { EXPECT_EQ(c.Sch->Dive.FActif, 0); }},
        {'3', vide, {}, [](TChild& c) { EXPECT_EQ(c.Sch->Dive.FActif, 2); }},
        {'9', vide, {}, message(QStringLiteral("Cette feuille n'existe pas."))},
        {'b', fil, [](TChild& c) { c.MettreEnBrillanceReseau(TPoint(3500, 2400)); },
         [](TChild& c) { EXPECT_EQ(c.LFilBrille.Count(), 0); }},
        {'c', vide,
         [](TChild& c) {
             // One check result is put in the list beforehand, so that 'c' has something to clear.
             c.ListVRE.Add(new TVRE(0, TPoint(2000, 2400), aver, QStringLiteral("Broche non connectée"), QString()));
         },
         [](TChild& c) { EXPECT_EQ(c.ListVRE.Count(), 0); }},
        {'d', vide, {}, message(QStringLiteral("Modifier la couleur de TOUS les symboles"))},
        {'e',
         vide,
         {},
         [](TChild& c) {
             TPoint s;
             c.SchemaVersEcran(TPoint(12000, 10000), s);
             // Within one pixel, because centring can round.
             EXPECT_NEAR(s.X, c.SB->viewport()->width() / 2, 1);
             EXPECT_NEAR(s.Y, c.SB->viewport()->height() / 2, 1);
         }},
        {'h', vide, {}, [](TChild& c) { EXPECT_EQ(c.GetCroix().LPoint.Count(), 1); }},
        {'H', vide, [](TChild& c) { c.BasculerCroix(100, 100); },
         [](TChild& c) { EXPECT_EQ(c.GetCroix().LPoint.Count(), 0); }},
        {'j',
         vide,
         {},
         [](TChild& c) { EXPECT_EQ(c.Sch->ListJ.Jonction(c.Sch->ListJ.Count() - 1)->Pos(), TPoint(12000, 10000)); }},
        {'l', vide, {}, message(QStringLiteral("Le cartouche de cette feuille est vide"))},
        {'M', corps, {}, miroir(1, 1)},
        // Left to right, pin 2 would come left of pin 1 and its wire to R2
        // would run over pin 1: nothing changes.
        {'m',
         corps,
         {},
         [this](TChild& c) {
             EXPECT_EQ(Statut(), QStringLiteral("Miroir impossible: un fil passerait sur une broche du symbole"));
             // Pin 2 is still at 3200, which is the origin 2000 plus 1200: the refused mirror
             // moved nothing.
             EXPECT_EQ(c.Sch->ListS.GetSymbole(0)->LBr.Broche(1)->Pos, TPoint(3200, 2400));
             EXPECT_FALSE(c.GetAnnuler().Valide());
             EXPECT_FALSE(c.Dirty);
         }},
        {'m',
         vide,
         {},
         [this](TChild& c) {
             EXPECT_EQ(Statut(), QStringLiteral("il n'y a pas de symbole ici"));
             EXPECT_FALSE(c.GetAnnuler().Valide());
         }},
        {'n', vide, {}, ouvert(QStringLiteral("placement"))},
        {'o', vide, {}, [](TChild& c) { EXPECT_EQ(c.Sch->Dive.Origine, TPoint(12000, 10000)); }},
        {'p', vide, {}, ouvert(QStringLiteral("journal"))},
        {'r', vide, {}, statut(QStringLiteral("Placement automatique impossible"))},
        {'t', vide, {}, message(QStringLiteral("Ce schéma contient:"))},
        {'w', vide, {}, [](TChild&) { EXPECT_EQ(EtatEditeur.BlocPressePapier->ListS.Count(), 6); }},
        {'x', fil, {}, [](TChild& c) { EXPECT_GT(c.LFilBrille.Count(), 0); }},
        {'q', vide, {}, statut(QStringLiteral("Touche non active"))},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(1, k.touche));
        // A fresh window for each key, so the effects of one case cannot leak into the next.
        auto c = Ouvrir();
        c->ChangerAccro(0, false);
        c->FichierPropre();
        c->activateWindow();
        c->SB->setFocus();
        QApplication::processEvents();
        // Keys go to whatever widget Qt reports as focused, as a user's typing would.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Qt drops a move to where the pointer already is.
        QTest::mouseMove(Zone(*c), QPoint(1, 1));
        // Model to pixel at zoom 1 with scroll 0 is a division by 20; for example, vide (12000,
        // 10000) becomes (600, 500).
        QTest::mouseMove(Zone(*c), QPoint(k.curseur.X / 20, k.curseur.Y / 20));
        if (k.avant)
            k.avant(*c);
        // The recorders are cleared after the setup step, so each check sees only the key's
        // effects. The single No answers the question asked by 'd'.
        Messages.Messages.clear();
        Messages.Reponses = {mrNo};
        MDI.Panneaux[3].clear();
        MDI.LegendeAnnuler.clear();
        dj.Ouvertures.clear();
        QTest::keyClick(focus, k.touche);
        k.apres(*c);
    }
    // The journal display is reset, since dj goes out of scope with the test.
    Journal.DefinirAffichage(nullptr);
}

// "M" and "m" mirror the symbol being placed; "C" leaves it as it is.
TEST_F(Modes, ToucheMiroirPendantLePlacement)
{
    auto c = Ouvrir();
    c->ChangerAccro(0, false);
    c->activateWindow();
    c->SB->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The generated symbol's model stays owned here for the whole placement.
    std::unique_ptr<TSymbole> r(NouveauSymboleGenere(0, TPoint(0, 0), 0, false));
    c->PlacerNewSymbole(*r, 2);
    QTest::mouseMove(Zone(*c), QPoint(300, 300));
    // Positions are taken relative to the moving symbol's origin, so the cursor position does not
    // change the expected values.
    const auto relatif = [&](TPoint p) { return TPoint(p.X - c->GetSym0().Origine.X, p.Y - c->GetSym0().Origine.Y); };
    const auto broche = [&] { return relatif(c->GetSym0().LBr.Broche(1)->Pos); };
    const auto champ = [&] { return relatif(c->GetSym0().Champ[1].Pos); };
    ASSERT_EQ(broche(), TPoint(1200, 0));
    ASSERT_EQ(champ(), TPoint(400, -500));
    // 'c' leaves both field 1 and pin 2 as they were.
    QTest::keyClick(focus, 'c');
    EXPECT_EQ(champ(), TPoint(400, -500));
    EXPECT_EQ(broche(), TPoint(1200, 0));
    QTest::keyClick(focus, 'M');
    // 'M' negates the field's y, from -500 to 500, and leaves the pin on the horizontal axis.
    EXPECT_EQ(champ(), TPoint(400, 500));
    EXPECT_EQ(broche(), TPoint(1200, 0));
    QTest::keyClick(focus, 'm');
    // 'm' then negates the x offsets: 1200 becomes -1200 and 400 becomes -400.
    EXPECT_EQ(champ(), TPoint(-400, 500));
    EXPECT_EQ(broche(), TPoint(-1200, 0));
    EXPECT_EQ(c->GetMode(), mSymboleNew);
    // Placement stays in mSymboleNew, and mirroring the symbol being placed records no undo step.
    EXPECT_FALSE(c->GetAnnuler().Valide());
}

// Pictures for a person to look at (DRAVOLIN_CAPTURE names a folder; run
// under xvfb-run -a -s "-screen 0 1600x1000x24"): a zoom rectangle being
// drawn, the same window once another tool was chosen in the middle of it,
// and two cross markers set with the "h" key.
TEST_F(Modes, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    // When DRAVOLIN_CAPTURE is unset or empty, nothing is written.
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    auto c = Ouvrir();
    // Pending events are processed before the grab, so the picture shows the latest paint. Files
    // are named modes_<name>.png in the folder.
    const auto sauver = [&](const char* nom) {
        QApplication::processEvents();
        const QString f = dossier + QStringLiteral("/modes_%1.png").arg(QLatin1String(nom));
        ASSERT_TRUE(c->grab().save(f)) << f.toStdString();
    };
    c->BtnSB(201, true, mZoomZone);
    QTest::mousePress(Zone(*c), Qt::LeftButton, {}, QPoint(120, 90));
    QTest::mouseMove(Zone(*c), QPoint(420, 330));
    sauver("rectangle_zoom");
    c->BtnSB(600, true, mDeplacer);
    sauver("autre_outil");
    // The release comes after the tool change, so the press started under mZoomZone is finished.
    QTest::mouseRelease(Zone(*c), Qt::LeftButton, {}, QPoint(420, 330));
    // Snapping is turned off, and each 'h' puts a marker at its own point.
    c->ChangerAccro(0, false);
    for (const QPoint p : {QPoint(250, 180), QPoint(480, 400)}) {
        QTest::mouseMove(Zone(*c), p);
        QTest::keyClick(c->SB, 'h');
    }
    sauver("croix");
}

}  // namespace
