#include "foundation/police.h"
#include "foundation/ui/caogrid.h"
#include "foundation/ui/dialmessagecb_yesno.h"
#include "foundation/ui/fichiersui.h"
#include "foundation/ui/policeui.h"
#include "support/etatprogramme.h"

#include "executeurscripte.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

/// Answers the next confirmation box through the modal run: ticks the check
/// box when asked, then presses Yes or No. Records the text shown.
class RepondreBox
{
public:
    RepondreBox(bool oui, bool cocher, QString* texte)
        : FExecuteur([=](QDialog& d) {
              auto* box = qobject_cast<TDialMessageCB_YesNo*>(&d);
              ASSERT_NE(box, nullptr);
              *texte = box->Lab1->text() + u'|' + box->Lab2->text();
              box->CB->setChecked(cocher);
              (oui ? box->Button1 : box->Button2)->click();
          })
    {
    }

private:
    TExecuteurScripte FExecuteur;
};

}  // namespace

// The "do not ask again" choice is program-wide: each test starts without it
// and leaves it as it found it.

TEST(VerifierPoliceSymbole, PoliceDeLaFamilleSansQuestion)
{
    const TEtatProgramme etat;
    EXPECT_TRUE(VerifierPoliceSymbole(nullptr, QFont(QStringLiteral("ARIAL FEROLANE")), 1));
}

TEST(VerifierPoliceSymbole, QuestionPuisNePlusDemander)
{
    const TEtatProgramme etat;
    QString texte;
    {
        RepondreBox non(false, false, &texte);
        EXPECT_FALSE(VerifierPoliceSymbole(nullptr, QFont(QStringLiteral("Liberation Sans")), 2));
    }
    EXPECT_EQ(texte, QStringLiteral("Pour avoir le symbole Sigma, il faut utiliser la police ferolane.|"
                                    "Voulez vous utiliser cette police pour ce champ ?"));
    EXPECT_FALSE(NePlusDemanderPoliceSymbole);

    RepondreBox oui(true, true, &texte);
    EXPECT_TRUE(VerifierPoliceSymbole(nullptr, QFont(QStringLiteral("Liberation Sans")), 3));
    EXPECT_TRUE(NePlusDemanderPoliceSymbole);
    // Once asked not to ask again, the answer is yes without a box.
    texte.clear();
    EXPECT_TRUE(VerifierPoliceSymbole(nullptr, QFont(QStringLiteral("Liberation Sans")), 1));
    EXPECT_TRUE(texte.isEmpty());
}

TEST(CurseurGrilleLiens, MainSurLesColonnesDeLiens)
{
    TCAOGrid grille;
    grille.setRowCount(3);
    grille.setColumnCount(4);
    grille.resize(400, 200);
    grille.show();
    const auto centre = [&](int ligne, int colonne) {
        return QPoint(grille.columnViewportPosition(colonne) + grille.columnWidth(colonne) / 2,
                      grille.rowViewportPosition(ligne) + grille.rowHeight(ligne) / 2);
    };
    const struct
    {
        int ligne, colonne;
        Qt::CursorShape attendu;
    } cas[] = {
        {1, 0, Qt::PointingHandCursor},
        {2, 2, Qt::PointingHandCursor},
        {0, 1, Qt::ArrowCursor},
        {1, 3, Qt::ArrowCursor},
    };
    for (const auto& c : cas) {
        const QPoint p = centre(c.ligne, c.colonne);
        CurseurGrilleLiens(&grille, p.x(), p.y());
        EXPECT_EQ(grille.viewport()->cursor().shape(), c.attendu) << c.ligne << "," << c.colonne;
    }
}
