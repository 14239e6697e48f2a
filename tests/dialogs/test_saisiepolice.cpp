#include "dialogs/saisiepolice.h"

#include "foundation/ui/dlgpolice.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/macolordialog.h"

#include "foundation_ui/executeurscripte.h"
#include "support/etatprogramme.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

/// A form holding two font entries of fixed size, as a property dialog does,
/// and an edit elsewhere on it.
class SaisiePolice : public TEtatProgrammeTest
{
protected:
    void SetUp() override
    {
        Form.setObjectName(QStringLiteral("Form"));
        Form.resize(420, 200);
        SP1 = new TSaisiePolice(&Form);
        SP1->setObjectName(QStringLiteral("SP1"));
        SP1->setGeometry(10, 10, 300, 40);
        SP2 = new TSaisiePolice(&Form);
        SP2->setObjectName(QStringLiteral("SP2"));
        SP2->setGeometry(10, 80, 300, 40);
        Edit = new QLineEdit(&Form);
        Edit->setGeometry(10, 150, 200, 24);
        for (TSaisiePolice* sp : {SP1, SP2})
            QObject::connect(sp, &TSaisiePolice::OnChange, [this, sp] { ++Changements[sp]; });
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    static TPolice Police(const QString& nom, int haut, int angle = 0, TFontStyles style = 0)
    {
        return TPolice{nom, haut, angle, clRed, style};
    }

    /// The pointer moves onto a control, which shows its pop-up buttons.
    static void Survoler(QWidget* w) { QTest::mouseMove(w, QPoint(40, 8)); }

    static void Clic(QWidget* w, Qt::MouseButton bouton = Qt::LeftButton)
    {
        QTest::mouseClick(w, bouton, {}, QPoint(w->width() / 2, w->height() / 2));
    }

    /// Every popup menu answers the item of this tag (0: closed without choice).
    void RepondreMenu(int tag)
    {
        MenuOuvert = 0;
        GardeMenu.Remplacer([this, tag](QMenu& menu, const QPoint&) -> QAction* {
            ++MenuOuvert;
            for (QAction* a : menu.actions())
                if (a->data().toInt() == tag && tag != 0)
                    return a;
            return nullptr;
        });
    }

    QWidget Form;
    TSaisiePolice* SP1 = nullptr;
    TSaisiePolice* SP2 = nullptr;
    QLineEdit* Edit = nullptr;
    std::map<TSaisiePolice*, int> Changements;
    int MenuOuvert = 0;
    TGardeService<QAction*(QMenu&, const QPoint&)> GardeMenu{ServiceExecuteurMenu()};
};

}  // namespace

TEST_F(SaisiePolice, StartsWithTheDefaultFontAndHiddenPopUpButtons)
{
    EXPECT_EQ(SP1->Police(), PoliceDefautConst);
    EXPECT_EQ(SP1->LabP->text(), DescriptionPolice(PoliceDefautConst));
    EXPECT_TRUE(SP1->BtnDlg->isVisible());
    for (QToolButton* b : {SP1->BtnPlus, SP1->BtnMoins, SP1->BtnColor, SP1->BtnG, SP1->BtnV})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(SP1->BtnH->isChecked());
    EXPECT_EQ(SP1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(SP1->WheelIncrement, 40);
    EXPECT_FALSE(SP1->T->isActive());
    EXPECT_EQ(SP1->T->interval(), 100);
}

// The height never goes below 0, and 0 is pointed out in red.
TEST_F(SaisiePolice, HeightStopsAtZeroWithItsWarning)
{
    SP1->SetPolice(Police(QStringLiteral("Arial"), 100));
    EXPECT_FALSE(SP1->LabS->isVisible());
    Survoler(SP1);
    ASSERT_TRUE(SP1->BtnMoins->isVisible());
    Clic(SP1->BtnMoins);
    EXPECT_EQ(SP1->Police().Haut, 0);
    EXPECT_TRUE(SP1->LabS->isVisible());
    EXPECT_EQ(SP1->LabS->text(), u"0 : Taille déconseillée");
    EXPECT_EQ(SP1->LabS->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(SP1->LabS->font().bold());
    // Right-justified 8 pixels from the right side.
    EXPECT_EQ(SP1->LabS->geometry().right() + 1, SP1->width() - 8);
    Clic(SP1->BtnMoins);
    EXPECT_EQ(SP1->Police().Haut, 0);
    EXPECT_EQ(Changements[SP1], 4);  // release and click, twice

    SP1->SetPolice(Police(QStringLiteral("Arial"), 100));
    EXPECT_FALSE(SP1->LabS->isVisible());
    RepondreMenu(6);  // "Taille -2 mm"
    Clic(SP1->LabP, Qt::RightButton);
    EXPECT_EQ(MenuOuvert, 1);
    EXPECT_EQ(SP1->Police().Haut, 0);
    EXPECT_TRUE(SP1->LabS->isVisible());

    RepondreMenu(4);  // "Taille +2 mm"
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(SP1->Police().Haut, 200);
    EXPECT_FALSE(SP1->LabS->isVisible());
}

TEST_F(SaisiePolice, FaceTellsAMissingOrEmptyName)
{
    struct Cas
    {
        QString Nom;
        QString Texte;
    };
    for (const Cas& c : {Cas{QString(), QStringLiteral("Police non définie (vide)")},
                         Cas{QStringLiteral("   "), QStringLiteral("Police non définie (vide)")},
                         Cas{QStringLiteral("Zorglub Sans"), QStringLiteral("Zorglub Sans: Police non installée")}}) {
        SP1->SetPolice(Police(c.Nom, 300));
        EXPECT_EQ(SP1->LabP->text(), c.Texte) << c.Nom.toStdString();
        EXPECT_EQ(SP1->palette().color(QPalette::Window), QColor(Qt::red));
        EXPECT_EQ(SP1->LabP->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_TRUE(SP1->LabP->font().bold());
        EXPECT_EQ(SP1->LabP->font().pointSize(), 8);
        // The program's plain face is not installed here: the application's.
        EXPECT_EQ(SP1->LabP->font().family(), QApplication::font().family());
        EXPECT_EQ(SP1->Police().Nom, c.Nom);  // shown, never refused
    }
    // The height warning goes with a missing face too, readable on the red.
    SP1->SetPolice(Police(QString(), 0));
    EXPECT_TRUE(SP1->LabS->isVisible());
    const QImage face = SP1->grab().toImage();
    const QRect r = SP1->LabS->geometry();
    EXPECT_EQ(face.pixelColor(r.left() + 1, r.top() + 1), CouleurVersQColor(clBtnFace));
}

TEST_F(SaisiePolice, FaceInTheFontOrPlain)
{
    const TPolice p = Police(QStringLiteral("Arial"), 250, 0, fsItalic);
    SP1->SetPolice(p);
    EXPECT_EQ(SP1->LabP->text(), DescriptionPolice(p));
    EXPECT_EQ(SP1->palette().color(QPalette::Window), CouleurVersQColor(clBtnFace));
    EXPECT_EQ(SP1->LabP->font().family(), u"Arial");
    EXPECT_TRUE(SP1->LabP->font().italic());
    EXPECT_EQ(SP1->LabP->font().pointSize(), 9);
    EXPECT_EQ(SP1->LabP->palette().color(QPalette::WindowText), QColor(Qt::red));

    SP1->SetModeApercu(maSimple);
    EXPECT_EQ(SP1->LabP->text(), DescriptionPolice(p));
    EXPECT_EQ(SP1->LabP->font().family(), QApplication::font().family());
    EXPECT_FALSE(SP1->LabP->font().italic());
    EXPECT_EQ(SP1->LabP->palette().color(QPalette::WindowText), CouleurVersQColor(clWindowText));

    SP1->SetSansInfoFontColor(true);
    EXPECT_EQ(SP1->LabP->text(), QStringLiteral("[ ") + DescriptionPoliceSansCouleur(p) + QStringLiteral(" ]"));
    EXPECT_EQ(SP1->LabP->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(SP1->LabP->font().pointSize(), 8);
}

// Holding + for one second: the click's step on release, and one step per
// tick from the seventh on. The ticks are run by hand.
TEST_F(SaisiePolice, HoldingPlusRepeatsFromTheSeventhTick)
{
    SP1->SetPolice(Police(QStringLiteral("Arial"), 300));
    Survoler(SP1);
    const QPoint centre = SP1->BtnPlus->rect().center();
    QTest::mousePress(SP1->BtnPlus, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(SP1->T->isActive());
    SP1->T->stop();
    std::vector<int> hauteurs;
    for (int tick = 1; tick <= 10; ++tick) {
        SP1->TimerTimer();
        hauteurs.push_back(SP1->Police().Haut);
    }
    EXPECT_EQ(hauteurs, (std::vector<int>{300, 300, 300, 300, 300, 300, 400, 500, 600, 700}));
    EXPECT_EQ(Changements[SP1], 4);
    QTest::mouseRelease(SP1->BtnPlus, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(SP1->T->isActive());
    EXPECT_EQ(SP1->Police().Haut, 800);
    EXPECT_EQ(Changements[SP1], 6);  // 4 repeats, the release, the click

    // The count starts again at the next press; - repeats downwards.
    QTest::mousePress(SP1->BtnMoins, Qt::LeftButton, {}, centre);
    SP1->T->stop();
    for (int tick = 1; tick <= 7; ++tick)
        SP1->TimerTimer();
    QTest::mouseRelease(SP1->BtnMoins, Qt::LeftButton, {}, centre);
    EXPECT_EQ(SP1->Police().Haut, 600);
}

// The wheel steps the control under the pointer by exactly 1 mm, whatever
// WheelIncrement holds; elsewhere the form keeps it.
TEST_F(SaisiePolice, WheelStepsOnlyTheControlUnderThePointer)
{
    SP1->SetPolice(Police(QStringLiteral("Arial"), 300));
    SP2->SetPolice(Police(QStringLiteral("Arial"), 300));
    SP1->WheelIncrement = 105;
    // Through the window, which hands the event to the widget under the point.
    auto molette = [this](QWidget* w, int delta) {
        const QPointF p = w->mapTo(&Form, QPointF(20, 10));
        QWheelEvent e(p, Form.mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form.windowHandle(), &e);
    };
    molette(SP1, 120);
    EXPECT_EQ(SP1->Police().Haut, 400);
    molette(SP1->LabP, -240);  // over the description: two notches down
    EXPECT_EQ(SP1->Police().Haut, 200);
    molette(SP1, 60);  // half a notch waits for the other half
    EXPECT_EQ(SP1->Police().Haut, 200);
    molette(SP1, 60);
    EXPECT_EQ(SP1->Police().Haut, 300);
    EXPECT_EQ(Changements[SP1], 4);
    EXPECT_EQ(SP2->Police().Haut, 300);
    EXPECT_EQ(Changements[SP2], 0);
    molette(Edit, 120);
    EXPECT_EQ(SP1->Police().Haut, 300);
    EXPECT_EQ(SP2->Police().Haut, 300);

    // The free procedure, for forms that route their own wheel.
    EXPECT_TRUE(SaisiePoliceMouseWheel(SP2->mapToGlobal(QPoint(30, 10)), tDown));
    EXPECT_EQ(SP2->Police().Haut, 200);
    EXPECT_EQ(Changements[SP2], 1);
    EXPECT_FALSE(SaisiePoliceMouseWheel(Edit->mapToGlobal(QPoint(5, 5)), tUp));
    EXPECT_EQ(SP1->Police().Haut, 300);
}

// One control of a form shows its pop-up buttons at a time.
TEST_F(SaisiePolice, PopUpButtonsFollowThePointer)
{
    // A display server's own pointer sends enter and leave events of its own.
    if (QGuiApplication::platformName() != u"offscreen")
        GTEST_SKIP() << "the pointer is simulated offscreen only";
    Survoler(SP1);
    EXPECT_TRUE(SP1->BtnPlus->isVisible());
    EXPECT_TRUE(SP1->BtnG->isVisible());
    Survoler(SP2);
    EXPECT_FALSE(SP1->BtnPlus->isVisible());
    EXPECT_TRUE(SP2->BtnPlus->isVisible());
    // Entering one control hides the others' buttons even when no leave was seen.
    SP1->SetVisibleBtnGISHV(true);
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), SP2->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(SP2, &entree);
    EXPECT_FALSE(SP1->BtnPlus->isVisible());
    QTest::mouseMove(Edit, QPoint(5, 5));
    EXPECT_FALSE(SP2->BtnPlus->isVisible());
    EXPECT_TRUE(SP2->BtnDlg->isVisible());

    // The dialogs pass the option that turns them off.
    SaisiePoliceAfficherBtn(&Form, false);
    EXPECT_FALSE(SP1->AfficherBtn);
    EXPECT_FALSE(SP2->AfficherBtn);
    Survoler(SP1);
    EXPECT_FALSE(SP1->BtnPlus->isVisible());
}

TEST_F(SaisiePolice, ButtonLayoutByPosition)
{
    struct Cas
    {
        TPositionBtnGISHV Position;
        QPoint G, V;
    };
    // 300 x 40: the right-hand buttons on the bottom row.
    for (const Cas& c : {Cas{poBas, QPoint(98, 24), QPoint(178, 24)}, Cas{poHaut, QPoint(198, 8), QPoint(278, 8)}}) {
        SP1->SetPositionBtnGISHV(c.Position);
        EXPECT_EQ(SP1->BtnDlg->geometry(), QRect(273, 24, 25, 16));
        EXPECT_EQ(SP1->BtnColor->pos(), QPoint(248, 24));
        EXPECT_EQ(SP1->BtnMoins->pos(), QPoint(223, 24));
        EXPECT_EQ(SP1->BtnPlus->pos(), QPoint(198, 24));
        EXPECT_EQ(SP1->BtnG->geometry(), QRect(c.G, QSize(20, 16)));
        EXPECT_EQ(SP1->BtnV->pos(), c.V);
    }
}

TEST_F(SaisiePolice, StyleButtonsAndMenuFollowTheFont)
{
    SP1->SetPolice(Police(QStringLiteral("Arial"), 300, 0, fsBold));
    SP1->SetOrientationV(true);
    Survoler(SP1);
    EXPECT_TRUE(SP1->BtnG->isChecked());
    EXPECT_TRUE(SP1->MIG->isChecked());
    EXPECT_TRUE(SP1->MIH->isChecked());

    Clic(SP1->BtnI);
    EXPECT_EQ(SP1->Police().Style, fsBold | fsItalic);
    EXPECT_TRUE(SP1->MII->isChecked());
    Clic(SP1->BtnG);
    EXPECT_EQ(SP1->Police().Style, fsItalic);
    EXPECT_FALSE(SP1->MIG->isChecked());

    // A down H released keeps the angle; V turns the text and lifts H.
    Clic(SP1->BtnH);
    EXPECT_FALSE(SP1->BtnH->isChecked());
    EXPECT_EQ(SP1->Police().Angle, 0);
    Clic(SP1->BtnV);
    EXPECT_EQ(SP1->Police().Angle, 90);
    EXPECT_TRUE(SP1->BtnV->isChecked());
    EXPECT_FALSE(SP1->BtnH->isChecked());
    EXPECT_TRUE(SP1->MIV->isChecked());
    Clic(SP1->BtnH);
    EXPECT_EQ(SP1->Police().Angle, 0);
    EXPECT_FALSE(SP1->BtnV->isChecked());
    EXPECT_EQ(Changements[SP1], 5);

    // The menu inverts the item's mark and sets the buttons from the font.
    RepondreMenu(9);  // "Souligné"
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(SP1->Police().Style, fsItalic | fsUnderline);
    EXPECT_TRUE(SP1->BtnS->isChecked());
    RepondreMenu(11);  // "Verticale"
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(SP1->Police().Angle, 90);
    EXPECT_TRUE(SP1->BtnV->isChecked());
    EXPECT_FALSE(SP1->BtnH->isChecked());
    RepondreMenu(11);  // unticking it leaves the angle
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(SP1->Police().Angle, 90);
    RepondreMenu(0);  // closed without a choice
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(Changements[SP1], 8);
}

// What is not offered does nothing: the vertical orientation, the colour.
TEST_F(SaisiePolice, OffersOnlyWhatTheDialogAllows)
{
    int dialoguesCouleur = 0;
    TGardeService<int(QColorDialog&)> couleur(TMaColorDialog::ServiceExecuteur(), [&](QColorDialog& d) {
        ++dialoguesCouleur;
        d.setCurrentColor(QColor(0, 0, 255));
        return int(QDialog::Accepted);
    });
    struct Cas
    {
        bool Couleur;
        bool SansInfo;
        bool Offerte;
    };
    for (const Cas& c : {Cas{true, false, true}, Cas{false, false, false}, Cas{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.Couleur << c.SansInfo);
        dialoguesCouleur = 0;
        SP1->SetPolice(Police(QStringLiteral("Arial"), 300));
        SP1->SetCouleur(c.Couleur);
        SP1->SetSansInfoFontColor(c.SansInfo);
        Survoler(SP1);
        EXPECT_FALSE(SP1->BtnV->isEnabled());
        EXPECT_FALSE(SP1->MIV->isEnabled());
        EXPECT_EQ(SP1->BtnColor->isEnabled(), c.Offerte);
        EXPECT_EQ(SP1->MIColor->isEnabled(), c.Offerte);
        Clic(SP1, Qt::MiddleButton);
        Clic(SP1->BtnColor);
        EXPECT_EQ(dialoguesCouleur, c.Offerte ? 2 : 0);
        EXPECT_EQ(SP1->Police().Color, c.Offerte ? clBlue : clRed);
        QTest::mouseMove(Edit, QPoint(5, 5));
    }

    // A disabled control takes no press, and keeps its colour button off
    // when it comes back.
    SP1->SetCouleur(false);
    SP1->setEnabled(false);
    int dialogues = 0;
    TGardeService<int(QDialog&)> modal(ServiceExecuteurModal(), [&](QDialog&) { return ++dialogues, 0; });
    Clic(SP1);
    EXPECT_EQ(dialogues, 0);
    EXPECT_FALSE(SP1->LabP->isEnabled());
    SP1->setEnabled(true);
    EXPECT_TRUE(SP1->BtnPlus->isEnabled());
    EXPECT_FALSE(SP1->BtnColor->isEnabled());
    Clic(SP1);
    EXPECT_EQ(dialogues, 1);
}

// The font dialog from the face, the "..." button and the menu.
TEST_F(SaisiePolice, FontDialogTakesTheFontOnOKOnly)
{
    int coches = 0;
    QObject::connect(SP1, &TSaisiePolice::OnCBoxChecked, [&] { ++coches; });
    SP1->SetPolice(Police(QStringLiteral("Arial"), 300));
    SP1->SetCBox(true);
    SP1->TexteCBox = QStringLiteral("Appliquer à toutes les broches");
    SP1->TexteIn = QStringLiteral("Nom des broches");
    SP1->CouleurApercuEcran = clSilver;

    std::function<void(TDlgPolice&)> action;
    TExecuteurScripte executeur([&](QDialog& d) {
        auto* dlg = qobject_cast<TDlgPolice*>(&d);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->parentWidget(), SP1);
        action(*dlg);
    });

    // Cancelled from the menu: the font stays, OnChange still fires.
    action = [](TDlgPolice& dlg) { QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton); };
    RepondreMenu(1);
    Clic(SP1, Qt::RightButton);
    EXPECT_EQ(SP1->Police(), Police(QStringLiteral("Arial"), 300));
    EXPECT_EQ(Changements[SP1], 1);

    // OK from the face with the check box ticked.
    action = [](TDlgPolice& dlg) {
        EXPECT_EQ(dlg.LabInfo->text(), u"( Nom des broches )");
        EXPECT_TRUE(dlg.CBox->isVisible());
        EXPECT_EQ(dlg.CBox->text(), u"Appliquer à toutes les broches");
        EXPECT_EQ(dlg.ApercuCouleurFond(), clSilver);
        QTest::mouseClick(dlg.CB1, Qt::LeftButton, {}, QPoint(6, dlg.CB1->height() / 2));
        QTest::mouseClick(dlg.CBox, Qt::LeftButton, {}, QPoint(6, dlg.CBox->height() / 2));
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    };
    Clic(SP1);
    EXPECT_EQ(SP1->Police().Style, fsBold);
    EXPECT_TRUE(SP1->BtnG->isChecked());
    EXPECT_EQ(Changements[SP1], 2);
    EXPECT_EQ(coches, 1);

    // OK from "..." without the check box.
    action = [](TDlgPolice& dlg) { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); };
    Clic(SP1->BtnDlg);
    EXPECT_EQ(Changements[SP1], 3);
    EXPECT_EQ(coches, 1);
    EXPECT_EQ(executeur.NbDialogues, 3);
}

TEST_F(SaisiePolice, NameAngleAndHeightChangesFromTheDialog)
{
    SP1->SetPolice(Police(QStringLiteral("Arial"), 50));
    SP1->ModifierTaille(tDown);
    EXPECT_EQ(SP1->Police().Haut, 0);
    SP1->ModifierTaille(tUp);
    SP1->ModifierTaille(true, 250);
    EXPECT_EQ(SP1->Police().Haut, 350);
    EXPECT_EQ(Changements[SP1], 0);
    SP1->ModifierAngle(45, false);
    EXPECT_EQ(Changements[SP1], 0);
    SP1->ModifierAngle(30, true);
    SP1->ModifierNom(QStringLiteral("Zorglub Sans"));
    EXPECT_EQ(Changements[SP1], 2);
    EXPECT_EQ(SP1->Police(), (TPolice{QStringLiteral("Zorglub Sans"), 350, 30, clRed, 0}));
    // A huge height stays in range.
    SP1->ModifierTaille(true, INT_MAX);
    SP1->ModifierTaille(true, 100);
    EXPECT_EQ(SP1->Police().Haut, INT_MAX);
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the control are written
// there: at rest, with its pop-up buttons under the pointer, and in red.
TEST_F(SaisiePolice, Picture)
{
    Form.resize(340, 200);
    SP1->SetPolice(TPolice{QStringLiteral("Arial"), 350, 0, clBlue, fsBold});
    SP1->SetOrientationV(true);
    SP2->SetPolice(TPolice{QStringLiteral("Zorglub Sans"), 0, 0, clBlack, 0});
    SP2->SetPositionBtnGISHV(poHaut);
    SP2->setGeometry(10, 80, 300, 48);
    const QImage repos = Form.grab().toImage();
    // An enter event of its own: under a display server the real pointer
    // would come and go as it pleases.
    QEnterEvent entree(QPointF(40, 8), QPointF(40, 8), SP1->mapToGlobal(QPointF(40, 8)));
    QApplication::sendEvent(SP1, &entree);
    ASSERT_TRUE(SP1->BtnPlus->isVisible());
    const QImage survol = Form.grab().toImage();
    EXPECT_NE(repos, survol);
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    if (!dossier.isEmpty()) {
        repos.save(dossier + QStringLiteral("/saisiepolice_repos.png"));
        survol.save(dossier + QStringLiteral("/saisiepolice_survol.png"));
    }
}
