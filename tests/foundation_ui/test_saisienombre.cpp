/*
 * Exercises the number entry control: caption label T1, edit E, unit label T2, step buttons B1 and
 * B2 and a repeat timer T, all reached by object name. The fixture makes an integer entry
 * captioned "Largeur" in mm and captures message boxes in a TEnregistreurMessages instead of
 * showing them. The hint text is built from mode, bounds, decimals and unit, and the long
 * validation messages embed that hint, so a change to one shows in both. Other tests cover enabled
 * state, reading and setting values, key filtering, bounded stepping, button repeat, OnChange and
 * the pixel layout.
 */
#include "foundation/ui/saisienombre.h"

#include "support/enregistreurmessages.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SaisieNombre : public ::testing::Test
{
protected:
    SaisieNombre()
    {
        // Texte1 is shown followed by a colon ("Largeur:"), and Texte2 is the unit that appears in
        // hints and messages.
        S.SetTexte1("Largeur");
        S.SetTexte2("mm");
    }
    QPushButton* Bouton(const char* nom) { return S.findChild<QPushButton*>(nom); }
    QLabel* Label(const char* nom) { return S.findChild<QLabel*>(nom); }

    // Declared before S so it is built first and destroyed last, catching any box S shows during
    // its whole life.
    TEnregistreurMessages Messages;
    TSaisieNombre S;
};

}  // namespace

TEST(SaisieNombreHint, DefaultsGiveTwoLines)
{
    TSaisieNombre s;
    // Defaults are integer mode, range 0 to 10, value 5 and unit "Unité"; the hint separates lines
    // with \r while the tooltip uses \n.
    EXPECT_EQ(s.Hint(), "Intervalle valide: De 0 à 10\rType: Entier, Unité: Unité");
    EXPECT_EQ(s.Hint_NbLigne(), 2);
    EXPECT_EQ(s.E->toolTip(), "Intervalle valide: De 0 à 10\nType: Entier, Unité: Unité");
    EXPECT_EQ(s.E->text(), "5");
}

TEST_F(SaisieNombre, HintOfARealWithValuesAndNoUnit)
{
    S.SetMode(mReal);
    S.SetMin(-1.25);
    S.SetMax(2.5);
    S.SetNbDecimale(3);
    S.SetAfficherT2(false);
    // Both flags on, so the initial and default values each add a line; the hidden unit puts "(
    // sans unité )" on its own line, giving 5 lines.
    S.SetValeursHint(true, 1.5, true, 2);
    EXPECT_EQ(S.Hint(), "Intervalle valide: De -1.25 à 2.5\rValeur initiale: 1.5\rValeur par défaut: 2\r"
                        "Type: Réel, 3 décimale(s), \r( sans unité )");
    const QFontMetrics fm(S.font());
    EXPECT_EQ(S.Hint_NbLigne(), 5);
    EXPECT_EQ(S.Hint_LigneLaPlusLongue(fm), fm.horizontalAdvance("Intervalle valide: De -1.25 à 2.5"));
    S.SetHintInfo("Pas de la grille");
    EXPECT_TRUE(S.Hint().startsWith("Pas de la grille\rIntervalle"));
    EXPECT_EQ(S.Hint_NbLigne(), 6);
    // Once a hint info line is set, the longest-line width is expected to be 0 rather than a
    // measured width.
    EXPECT_EQ(S.Hint_LigneLaPlusLongue(fm), 0);

    // In integer mode the listed values are rounded.
    S.SetMode(mLongint);
    // In integer mode 2.5 is listed rounded to 2, and a false default-value flag drops that line.
    S.SetValeursHint(true, 2.5, false, 0);
    EXPECT_TRUE(S.Hint().contains("\rValeur initiale: 2\rType: Entier"));
}

TEST_F(SaisieNombre, ValidationMessages)
{
    struct Cas
    {
        TModeSN mode;
        bool negatif;
        const char* texte;
        const char* sup;
        const char* message;
    };
    const QString hint = "Intervalle valide: De 0 à 10\rType: Entier, Unité: mm";
    const QString hintR = "Intervalle valide: De 0 à 10\rType: Réel, 2 décimale(s), Unité: mm";
    // Expected long form: caption, typed text and unit, "Valeur non valide.", two breaks, the
    // optional section prefix, the repeated short message, then the reason and the full hint in
    // parentheses.
    auto long_ = [](const QString& texte, const QString& sup, const QString& raison, const QString& h) {
        return "Largeur: " + texte + " mm: Valeur non valide.\r\r" + sup + "Valeur non valide: \"Largeur\"\r\r( "
               + raison + ": " + h + " )";
    };
    // These four rejections use only the short message: empty text (undefined, with the section
    // prefixed when given), an integer too long to read, and a real with two commas.
    const Cas cas[] = {
        {mLongint, false, "", "", "Valeur non définie: \"Largeur\""},
        {mLongint, false, "", "Onglet Cotes", "Onglet Cotes: Valeur non définie: \"Largeur\""},
        {mLongint, true, "99999999999", "", "Valeur non valide: \"Largeur\""},
        {mReal, false, "1,2,3", "", "Valeur non valide: \"Largeur\""},
    };
    for (const Cas& c : cas) {
        S.SetMode(c.mode);
        S.SetNegatif(c.negatif);
        S.E->setText(c.texte);
        QString erreur;
        // The last argument false means no box is shown, which the empty Messages list below
        // confirms.
        EXPECT_FALSE(S.ValeurValide(c.sup, erreur, false)) << c.texte;
        EXPECT_EQ(erreur, QString(c.message)) << c.texte;
    }
    S.SetMode(mLongint);
    S.SetNegatif(false);
    QString erreur;
    S.E->setText("-3");
    EXPECT_FALSE(S.ValeurValide("", erreur, false));
    EXPECT_EQ(erreur, long_("-3", "", "Nombre négatif interdit", hint));
    S.E->setText("2.5");
    EXPECT_FALSE(S.ValeurValide("Onglet", erreur, false));
    EXPECT_EQ(erreur, long_("2.5", "Onglet: ", "Nombre réel interdit", hint));
    S.E->setText("11");
    EXPECT_FALSE(S.ValeurValide("", erreur, false));
    EXPECT_EQ(erreur, long_("11", "", "Nombre hors limite", hint));
    S.SetMode(mReal);
    // A comma is read as the decimal point, so "10,5" is 10.5 and exceeds the maximum of 10.
    S.E->setText("10,5");
    EXPECT_FALSE(S.ValeurValide("", erreur, false));
    EXPECT_EQ(erreur, long_("10,5", "", "Nombre hors limite", hintR));
    EXPECT_TRUE(Messages.Messages.empty());

    // The unit is left out of the message when it is hidden.
    S.SetAfficherT2(false);
    EXPECT_FALSE(S.ValeurValide("", erreur, false));
    EXPECT_TRUE(erreur.startsWith("Largeur: 10,5: Valeur non valide."));

    S.E->setText("2,5");
    // "2,5" is accepted and read as 2.5.
    EXPECT_TRUE(S.ValeurValide(false));
    EXPECT_DOUBLE_EQ(S.ValeurR(), 2.5);
}

TEST_F(SaisieNombre, WarningsGoThroughTheMessageBox)
{
    S.E->setText("12");
    EXPECT_FALSE(S.ValeurValide(false));
    EXPECT_TRUE(Messages.Messages.empty());
    // Without the false argument the failure is reported as one warning box with only an OK
    // button.
    EXPECT_FALSE(S.ValeurValide("Cotes"));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbOK);
    EXPECT_TRUE(
        Messages.Messages[0].Texte.startsWith("Largeur: 12 mm: Valeur non valide.\r\rCotes: Valeur non valide"));
    // ValeurNonValide returns true for the invalid text and shows its own box, the second one.
    EXPECT_TRUE(S.ValeurNonValide(true));
    EXPECT_EQ(Messages.Messages.size(), 2u);

    // A disabled entry is valid and adds nothing to a sum.
    S.setEnabled(false);
    // Disabling passes the enabled state down to E and the buttons, and ValeurPourSomme then
    // counts 0.
    EXPECT_TRUE(S.ValeurValide(true));
    EXPECT_EQ(S.ValeurPourSomme(), 0);
    EXPECT_FALSE(S.E->isEnabled());
    EXPECT_FALSE(Bouton("B2")->isEnabled());
}

// The enabled state is QWidget's: disabling the control disables its parts
// and makes it always valid; a disabled parent alone leaves it checked.
TEST(SaisieNombreActive, DisabledItselfOrThroughItsParent)
{
    QWidget page;
    auto* s = new TSaisieNombre(&page);
    s->E->setText("12");
    // A disabled parent disables E too, yet 12 is still checked against the maximum and rejected.
    page.setEnabled(false);
    EXPECT_FALSE(s->E->isEnabled());
    EXPECT_FALSE(s->ValeurValide(false));

    s->setEnabled(false);
    page.setEnabled(true);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(s->E->isEnabled());
    EXPECT_TRUE(s->ValeurValide(false));
    EXPECT_EQ(s->ValeurPourSomme(), 0);

    s->setEnabled(true);
    // Re-enabling the control enables all five named parts again.
    for (const char* nom : {"E", "T1", "T2", "B1", "B2"})
        EXPECT_TRUE(s->findChild<QWidget*>(nom)->isEnabled()) << nom;
    EXPECT_FALSE(s->ValeurValide(false));
}

TEST_F(SaisieNombre, ValuesAndSetters)
{
    S.E->setText("-5");
    // A negative text is not a valid value here: ValeurI gives 0, ValeurI_Absolue still reads -5,
    // and with Min 2 ValeurR gives 2.
    EXPECT_EQ(S.ValeurI(), 0);
    EXPECT_EQ(S.ValeurI_Absolue(), -5);
    S.SetMin(2);
    EXPECT_EQ(S.ValeurR(), 2);
    // 11 is above the maximum, so the text stays "-5"; 7 is in range and is written.
    S.SetValeurI(11);
    EXPECT_EQ(S.E->text(), "-5");
    S.SetValeurI(7);
    EXPECT_EQ(S.E->text(), "7");
    EXPECT_EQ(S.ValeurPourSomme(), 7);

    S.SetMode(mReal);
    S.SetValeurR(2.5);
    EXPECT_EQ(S.E->text(), "2.5");
    // GarderZero pads to the decimal count (2 by default), so 3 gives "3.00" and 2.345 rounds to
    // "2.35"; 10.5 is out of range and ignored.
    S.GarderZero = true;
    S.SetValeurR(3);
    EXPECT_EQ(S.E->text(), "3.00");
    S.SetValeurR(2.345);
    EXPECT_EQ(S.E->text(), "2.35");
    S.SetValeurR(10.5);
    EXPECT_EQ(S.E->text(), "2.35");
    EXPECT_EQ(S.ValeurI(), 2);  // not an integer text: round(Min)
}

TEST_F(SaisieNombre, TypingKeepsOnlyTheCharactersOfTheKind)
{
    S.E->clear();
    // In integer mode only digits pass: letters, '.', '-', ',' and space are dropped, and Ctrl+V
    // leaves the text as it was.
    QTest::keyClicks(S.E, "1a2.5-, x");
    EXPECT_EQ(S.E->text(), "125");
    QTest::keyClick(S.E, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(S.E->text(), "125");
    QTest::keyClick(S.E, Qt::Key_Backspace);
    EXPECT_EQ(S.E->text(), "12");

    S.SetMode(mReal);
    S.SetNegatif(true);
    S.E->clear();
    // Real mode with negatives allowed lets '-', ',' and '.' through one by one, without checking
    // the number's form.
    QTest::keyClicks(S.E, "-1a2,5.x");
    EXPECT_EQ(S.E->text(), "-12,5.");
}

TEST_F(SaisieNombre, StepsStopAtTheBoundsAndJumpFromInvalidText)
{
    S.E->setText("10");
    // At the maximum a step up changes nothing; empty text jumps to the maximum on a step up, and
    // "abc" jumps to the minimum on a step down.
    S.Ajouter(1);
    EXPECT_EQ(S.E->text(), "10");
    S.E->clear();
    S.Ajouter(1);
    EXPECT_EQ(S.E->text(), "10");
    S.E->setText("abc");
    S.Enlever(1);
    EXPECT_EQ(S.E->text(), "0");
    S.Enlever(1);
    EXPECT_EQ(S.E->text(), "0");

    // Tenths add up to the bound exactly.
    S.SetMode(mReal);
    S.SetMax(0.3);
    S.E->setText("0.1");
    // Summed as doubles, 0.1 + 0.1 + 0.1 is 0.30000000000000004, above 0.3, yet the step still
    // lands on the bound and is shown as "0.3".
    S.Ajouter(0.1);
    S.Ajouter(0.1);
    EXPECT_EQ(S.E->text(), "0.3");
    S.Ajouter(0.1);
    EXPECT_EQ(S.E->text(), "0.3");
}

TEST_F(SaisieNombre, ButtonsStepAndRepeatWhileHeld)
{
    S.show();
    S.E->setText("1");
    QTest::mouseClick(Bouton("B2"), Qt::LeftButton);
    EXPECT_EQ(S.E->text(), "2");
    QTest::mouseClick(Bouton("B1"), Qt::LeftButton);
    EXPECT_EQ(S.E->text(), "1");

    // The repeat timer is found by its object name "T".
    auto* timer = S.findChild<QTimer*>("T");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(timer->isActive());
    QTest::mousePress(Bouton("B2"), Qt::LeftButton);
    EXPECT_TRUE(timer->isActive());
    for (int i = 0; i < 6; ++i)
        S.TimerTimer();
    EXPECT_EQ(S.E->text(), "1");  // 0.6 s: not yet
    S.TimerTimer();
    S.TimerTimer();
    EXPECT_EQ(S.E->text(), "3");
    // Releasing stops the timer and the release itself counts as a click, giving 4.
    QTest::mouseRelease(Bouton("B2"), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(S.E->text(), "4");  // the click on release

    // The delay starts again at the next press.
    QTest::mousePress(Bouton("B1"), Qt::LeftButton);
    // The tick count restarts with each press, so one tick after a new press does nothing.
    S.TimerTimer();
    EXPECT_EQ(S.E->text(), "4");
    QTest::mouseRelease(Bouton("B1"), Qt::LeftButton);
    EXPECT_EQ(S.E->text(), "3");
}

TEST_F(SaisieNombre, OnChangeFollowsEveryTextChange)
{
    std::vector<QObject*> emetteurs;
    // SetValeurI, Ajouter and a key press each emit OnChange once, with E as the sender; clearing
    // OnChangeActif mutes it.
    QObject::connect(&S, &TSaisieNombre::OnChange, [&](QObject* s) { emetteurs.push_back(s); });
    S.SetValeurI(3);
    S.Ajouter(1);
    QTest::keyClick(S.E, Qt::Key_9);
    ASSERT_EQ(emetteurs.size(), 3u);
    EXPECT_EQ(emetteurs[0], S.E);
    S.OnChangeActif = false;
    S.SetValeurI(2);
    EXPECT_EQ(emetteurs.size(), 3u);
}

TEST_F(SaisieNombre, Layout)
{
    // E starts at 118 and T2 at 169, so E with its gap spans 51; T1 is right-aligned so its right
    // edge sits at 113, 5 pixels before E.
    EXPECT_EQ(S.E->x(), 118);
    EXPECT_EQ(Label("T2")->x(), 169);
    EXPECT_EQ(Label("T1")->x(), 108 - Label("T1")->width() + 5);
    EXPECT_EQ(Label("T1")->text(), "Largeur:");
    EXPECT_EQ(S.width(), 169 + Label("T2")->width() + 5);
    EXPECT_EQ(S.height(), 35);
    EXPECT_EQ(Bouton("B1")->x(), 118);
    EXPECT_EQ(Bouton("B2")->x(), 118 + 24);

    S.SetAfficherBt(false);
    // Hiding the buttons takes the height from 35 to 23; hiding T1 moves E to 0 and T2 to 51.
    EXPECT_EQ(S.height(), 23);
    S.SetAfficherT1(false);
    EXPECT_EQ(S.E->x(), 0);
    EXPECT_EQ(Label("T2")->x(), 51);
    S.SetAfficherT2(false);
    EXPECT_EQ(S.width(), 46);
    S.SetAfficherT1(true);
    // With T2 hidden the width ends at E: 46 alone, or 118 + 46 once T1 is back.
    EXPECT_EQ(S.width(), 118 + 46);
}
