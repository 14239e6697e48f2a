// The curve and drawing-with-text placing tools driven as a user does: the
// tool chosen by its button's tag, the mouse moved and clicked in the drawing
// area, keys pressed. The name dialog is a scripted stand-in here (the real
// one is driven in the dialogs' tests).

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "schematic/filbus.h"

#include <QPixmap>
#include <QScrollBar>
#include <cmath>

namespace {

class Courbes : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("courbes.dv5")));
        C->ChangerZoom(1, false, false);
        C->SB->horizontalScrollBar()->setValue(0);
        C->SB->verticalScrollBar()->setValue(0);
        Peindre();
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Aller(TPoint p)
    {
        const QPoint d = C->PointSouris();
        const QPoint a = Pixel(p);
        for (int k = 1; k <= 4; ++k)
            QTest::mouseMove(Zone(), d + (a - d) * k / 4);
    }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Aller(p);
        QTest::mouseClick(Zone(), b, {}, Pixel(p));
    }
    void Echap() { QTest::keyClick(C->SB, Qt::Key_Escape); }
    /// The drawing area as a full repaint leaves it.
    QImage Peindre()
    {
        C->SB->Invalider();
        QApplication::processEvents();
        return C->SB->Image().copy();
    }
    QImage Ecran() const { return C->SB->Image().copy(); }
    QString Statut() { return MDI.Panneaux[3]; }

    const TDessinCourbe* Courbe(int i) const { return C->Sch->ListDcb.Courbe(i); }
    const TDessinDaT* Dat(int i) const { return C->Sch->ListDat.Objet<TDessinDaT>(i); }

    std::unique_ptr<TChild> C;
};

double Distance(TPoint a, TPoint b)
{
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

}  // namespace

// Three clicks and a right click: two curves chained at the middle click,
// each with its control points 600 from its middle on either side, in the
// window's line colour and width; one undo step each. The right click ends
// the curve under way and leaves no ghost; the mode stays.
TEST_F(Courbes, TroisClicsDonnentDeuxCourbesChainees)
{
    const QImage vide = Ecran();
    C->BtnSB(913, true, mNewDCourbe);
    EXPECT_EQ(Statut(), QStringLiteral("BG: Débuter/Terminer \\ BD: Annuler \\ ESC: Fin"));
    Clic(TPoint(2000, 2000));
    EXPECT_EQ(C->Sch->ListDcb.Count(), 0) << "the first click only starts";
    Clic(TPoint(6000, 2000));
    Clic(TPoint(6000, 6000));
    ASSERT_EQ(C->Sch->ListDcb.Count(), 2);
    EXPECT_TRUE(C->GetValide()) << "the third curve follows the mouse";
    Aller(TPoint(8000, 5000));
    Clic(TPoint(8000, 5000), Qt::RightButton);
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(C->GetMode(), mNewDCourbe);
    EXPECT_EQ(C->Sch->ListDcb.Count(), 2) << "the right button adds nothing";

    const TDessinCourbe* a = Courbe(0);
    const TDessinCourbe* b = Courbe(1);
    EXPECT_EQ(a->A1, TPoint(2000, 2000));
    EXPECT_EQ(a->A2, TPoint(6000, 2000));
    EXPECT_EQ(b->A1, TPoint(6000, 2000)) << "chained";
    EXPECT_EQ(b->A2, TPoint(6000, 6000));
    for (const TDessinCourbe* c : {a, b}) {
        EXPECT_NEAR(Distance(c->Pc1, c->Milieu()), 600, 1);
        EXPECT_NEAR(Distance(c->Pc2, c->Milieu()), 600, 1);
        EXPECT_EQ(c->Pc1.X + c->Pc2.X, 2 * c->Milieu().X) << "on either side";
        EXPECT_EQ(c->Width, C->GetCourantTrait().Width);
        EXPECT_EQ(c->Color, C->GetCourantTrait().ColorT);
        EXPECT_EQ(c->Folio(), C->Sch->Dive.FActif);
        EXPECT_EQ(c->Extrem1.Tipe, beNone);
        EXPECT_EQ(c->Extrem2.Tipe, beNone);
    }
    EXPECT_EQ(a->Pc1, TPoint(4000, 1400));
    EXPECT_EQ(a->Pc2, TPoint(4000, 2600));

    // The screen holds the two curves as a repaint draws them, no ghost.
    const QImage place = Ecran();
    EXPECT_NE(place, vide);
    EXPECT_EQ(place, Peindre());

    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouvelle courbe de Bezier"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListDcb.Count(), 1);
    EXPECT_EQ(C->GetAnnuler().Legende(), QStringLiteral("Annuler: Nouvelle courbe de Bezier"));
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListDcb.Count(), 0);
    EXPECT_FALSE(C->GetAnnuler().Valide()) << "two clicks, two steps";
    EXPECT_EQ(Peindre(), vide);
}

// Escape while a curve follows the mouse: the ghost goes, nothing is added,
// no undo step, the mode ends; a click with another button or a modifier
// starts nothing.
TEST_F(Courbes, EchapEnCoursDeCourbe)
{
    const QImage vide = Ecran();
    C->BtnSB(913, true, mNewDCourbe);
    QTest::mouseClick(Zone(), Qt::LeftButton, Qt::ShiftModifier, Pixel(TPoint(2000, 2000)));
    EXPECT_FALSE(C->GetValide());
    Clic(TPoint(2000, 2000));
    Aller(TPoint(5000, 3000));
    EXPECT_NE(Ecran(), vide) << "the ghost follows";
    Echap();
    EXPECT_EQ(C->GetMode(), mNul);
    EXPECT_EQ(C->Sch->ListDcb.Count(), 0);
    EXPECT_FALSE(C->GetAnnuler().Valide());
    EXPECT_EQ(Ecran(), vide);
    EXPECT_EQ(Peindre(), vide);
}

namespace {

/// The scripted name dialog: the text given, the answer, the automatic-angle
/// box; records the kinds it was opened on and the font angle the tool set.
struct NomScripte
{
    QString Texte = QStringLiteral("F1");
    bool Accepter = true;
    bool AngleAuto = false;
    std::vector<TDessinAvecTexte> Tipes;
    std::vector<int> Angles;
    TGardeService<bool(TChild&, TDessinDaT&, TDlgActionMode, bool&)> Garde{ServiceDialogueDat(),
                                                                           [this](TChild&, TDessinDaT& d,
                                                                                  TDlgActionMode m, bool& angle) {
                                                                               EXPECT_EQ(m, aPlacer);
                                                                               Tipes.push_back(d.Tipe);
                                                                               Angles.push_back(d.Police.Angle);
                                                                               if (!Accepter)
                                                                                   return false;
                                                                               d.Text = Texte;
                                                                               angle = AngleAuto;
                                                                               return true;
                                                                           }};
};

}  // namespace

// Each kind drawn by two clicks: its text placed by kind (a box's at its top
// edge 100 right of its left side, a voltage's at its middle and 100 right
// of a vertical one, a current's at its end, which lies 200 along the
// dominant axis), a voltage's text along its arrow, one undo step under the
// kind's name, no ghost left.
TEST_F(Courbes, DessinsAvecTexteParGenre)
{
    NomScripte nom;
    struct Cas
    {
        TMode Mode;
        int Tag;
        TPoint Debut, Fin;
        bool AngleAuto;
        TDessinAvecTexte Tipe;
        TPoint A1, A2, PosT;
        int Angle;
        const char16_t* Annuler;
    };
    const Cas cas[] = {
        {mNewDat_fct,
         905,
         {4000, 3000},
         {2000, 2000},
         false,
         dat_fct,
         {2000, 2000},
         {4000, 3000},
         {2100, 2000},
         0,
         u"Annuler: Nouveau bloc fonctionnel"},
        {mNewDat_V,
         906,
         {3000, 2000},
         {3000, 5000},
         false,
         dat_flV,
         {3000, 2000},
         {3000, 5000},
         {3100, 3500},
         -90,
         u"Annuler: Nouvelle tension"},
        {mNewDat_V,
         906,
         {2000, 6000},
         {6000, 6000},
         true,
         dat_flV,
         {2000, 6000},
         {6000, 6000},
         {4000, 6000},
         0,
         u"Annuler: Nouvelle tension"},
        {mNewDat_V,
         906,
         {2000, 6000},
         {2000, 2000},
         true,
         dat_flV,
         {2000, 6000},
         {2000, 2000},
         {2100, 4000},
         90,
         u"Annuler: Nouvelle tension"},
        {mNewDat_I,
         907,
         {2000, 2000},
         {5000, 2600},
         false,
         dat_flI,
         {2000, 2000},
         {2200, 2000},
         {2200, 2000},
         0,
         u"Annuler: Nouveau courant"},
        {mNewDat_I,
         907,
         {2000, 2000},
         {2400, 5000},
         false,
         dat_flI,
         {2000, 2000},
         {2000, 2200},
         {2100, 2200},
         0,
         u"Annuler: Nouveau courant"},
    };
    const QImage vide = Ecran();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Tag);
        SCOPED_TRACE(k.Fin.X);
        C->BtnSB(k.Tag, true, k.Mode);
        nom.AngleAuto = k.AngleAuto;
        Clic(k.Debut);
        EXPECT_EQ(MDI.LegendeAnnuler, QString::fromUtf16(k.Annuler)) << "the first click takes the step";
        Clic(k.Fin);
        ASSERT_EQ(C->Sch->ListDat.Count(), 1);
        const TDessinDaT* d = Dat(0);
        EXPECT_EQ(d->Tipe, k.Tipe);
        EXPECT_EQ(d->A1, k.A1);
        EXPECT_EQ(d->A2, k.A2);
        EXPECT_EQ(d->PosT, k.PosT);
        EXPECT_EQ(d->Police.Angle, k.Angle);
        EXPECT_EQ(d->Text, nom.Texte);
        EXPECT_EQ(d->Style, C->GetCourantTrait());
        EXPECT_EQ(d->Folio(), C->Sch->Dive.FActif);
        EXPECT_FALSE(C->GetValide());
        EXPECT_EQ(C->GetMode(), k.Mode) << "the mode stays for the next drawing";
        EXPECT_EQ(Ecran(), Peindre()) << "no ghost left";
        C->MenuEditionAnnuler(true);
        EXPECT_EQ(C->Sch->ListDat.Count(), 0);
        EXPECT_FALSE(C->GetAnnuler().Valide());
        EXPECT_EQ(Peindre(), vide);
    }
    EXPECT_EQ(nom.Tipes.size(), std::size(cas));
}

// The font angle is set by kind before the dialog opens: a slanted voltage
// arrow's text follows its line.
TEST_F(Courbes, AngleDePoliceAvantLeDialogue)
{
    NomScripte nom;
    C->BtnSB(906, true, mNewDat_V);
    Clic(TPoint(2000, 6000));
    Clic(TPoint(6000, 2000));
    ASSERT_EQ(nom.Angles.size(), 1u);
    EXPECT_EQ(nom.Angles[0], 45);
}

// Cancel in the name dialog after the second click: nothing added, the
// first click's undo step stays, no ghost left; the next click starts a new
// drawing. A right click while drawing abandons it.
TEST_F(Courbes, AnnulerLeNomNAjouteRien)
{
    NomScripte nom;
    nom.Accepter = false;
    const QImage vide = Ecran();
    C->BtnSB(905, true, mNewDat_fct);
    Clic(TPoint(2000, 2000));
    Clic(TPoint(4000, 4000));
    EXPECT_EQ(C->Sch->ListDat.Count(), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Nouveau bloc fonctionnel"));
    EXPECT_TRUE(C->GetAnnuler().Valide());
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(Ecran(), vide);

    Clic(TPoint(2000, 2000));
    EXPECT_TRUE(C->GetValide());
    Aller(TPoint(3000, 5000));
    Clic(TPoint(3000, 5000), Qt::RightButton);
    EXPECT_FALSE(C->GetValide());
    EXPECT_EQ(C->GetMode(), mNewDat_fct);
    EXPECT_EQ(Ecran(), vide);
    EXPECT_EQ(nom.Tipes.size(), 1u) << "abandoned before its name";
    Echap();
    EXPECT_EQ(C->GetMode(), mNul);
}

// Before the first click the cursor tells a wire under it.
TEST_F(Courbes, CurseurSurUnFil)
{
    QPixmap image(32, 32);
    image.fill(Qt::black);
    DefinirCurseurProgramme(4, QCursor(image, 4, 0));
    C->Sch->ListF.Add(new TFilBus(TPoint(2000, 4000), TPoint(8000, 4000), fil, C->Sch->Dive.FActif));
    C->BtnSB(907, true, mNewDat_I);
    Aller(TPoint(5000, 4000));
    EXPECT_EQ(Zone()->cursor().hotSpot().x(), 4);
    Aller(TPoint(5000, 6000));
    EXPECT_EQ(Zone()->cursor().shape(), Qt::ArrowCursor);
    DefinirCurseurProgramme(4, QCursor(Qt::ArrowCursor));
}
