// The copy-formatting mode driven as a user does: the tool chosen by its
// tag, the mouse moved and clicked in the drawing area, the model's box
// answered by the message recorder.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/messagesgui.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

namespace {

QByteArray Lire(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString Commande = QStringLiteral("Copier la mise en forme");

TPolice Police(const QString& ANom, int AHaut, int AAngle, TColor ACouleur, TFontStyles AStyle)
{
    TPolice p = PoliceDefaut;
    p.Nom = ANom;
    p.Haut = AHaut;
    p.Angle = AAngle;
    p.Color = ACouleur;
    p.Style = AStyle;
    return p;
}

class CopieFormat : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("copie.dv5")));
        C->ChangerZoom(1, false, false);
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Outil() { C->BtnSB(DefinitionMode(mCopierMiseEnForme).Tag, true, mCopierMiseEnForme); }
    /// A move then a click at a pixel of the drawing area.
    void ClicPixel(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        EXPECT_TRUE(Zone()->rect().contains(p)) << p.x() << "," << p.y();
        Survoler(p);
        QTest::mouseClick(Zone(), b, m, p);
    }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton) { ClicPixel(Pixel(p), b); }
    /// A move to a pixel; Qt drops a move to where the pointer already is,
    /// so it goes by an empty spot first.
    void Survoler(QPoint p)
    {
        QTest::mouseMove(Zone(), Pixel(Vide) + QPoint(1, 1));
        QTest::mouseMove(Zone(), p);
    }
    /// Empty space, inside the drawing area.
    static constexpr TPoint Vide{13500, 9500};
    /// Just inside the top-left corner of a text or zone at P.
    QPoint DansTexte(TPoint p) { return Pixel(p) + QPoint(3, 3); }
    /// The newest undo copy: another one means a new step.
    const TSchema* Pas() const { return C->GetAnnuler().Copie(0); }
    /// How many steps were taken since a newest copy (up to the depth).
    int PasDepuis(const TSchema* ACopie) const
    {
        for (int i = 0; i < TAnnuler::NbSlots; ++i)
            if (C->GetAnnuler().Copie(i) == ACopie)
                return i;
        return -1;
    }
    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }
    static QString Modele(const QString& AGenre)
    {
        return Commande + QStringLiteral(": \rLe modèle est maintenant: ") + AGenre + u'.';
    }
    QString Statut() { return MDI.Panneaux[3]; }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A red bold 3 mm Arial text as the model, given to a text turned by 90
// degrees: the font goes over, the angle stays, one undo step; the model's
// box names the kind; empty space takes no step.
TEST_F(CopieFormat, TexteTourneGardeSonAngle)
{
    TTexte* modele = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("Modèle"));
    modele->Police = Police(QStringLiteral("Arial"), 300, 0, clRed, fsBold);
    TTexte* cible = essai::AjouterTexte(*C->Sch, 0, TPoint(9000, 8000), QStringLiteral("Cible"));
    cible->Police = Police(QStringLiteral("Courier New"), 500, 90, clBlack, fsItalic);
    Outil();
    EXPECT_EQ(C->GetMode(), mCopierMiseEnForme);

    Survoler(Pixel(Vide));
    EXPECT_EQ(Statut(), TexteAideSouris(QStringLiteral("Désigner le modèle"), {}, QStringLiteral("Fin"), {}));
    Survoler(DansTexte(modele->Pos));
    EXPECT_EQ(Statut(), QStringLiteral("Texte: ") + modele->TexteInfo(TexteFolio(0, 3)));

    const TSchema* pas = Pas();
    ClicPixel(DansTexte(modele->Pos));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Buttons, mbOK);
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Texte"))});
    EXPECT_EQ(Pas(), pas);

    // With a model, empty space offers the copy and a new model.
    Survoler(Pixel(Vide));
    EXPECT_EQ(Statut(), TexteAideSouris(QStringLiteral("Modifier l'objet, comme le modèle"),
                                        QStringLiteral("Désigner un nouveau modèle"), QStringLiteral("Fin"), {}));
    ClicPixel(Pixel(Vide));
    EXPECT_EQ(Pas(), pas);

    // An upright text is picked in its upright box, above its anchor.
    C->Dirty = false;
    ClicPixel(Pixel(cible->Pos) + QPoint(3, -3));
    EXPECT_EQ(cible->Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(cible->Police.Haut, 300);
    EXPECT_EQ(cible->Police.Color, clRed);
    EXPECT_EQ(cible->Police.Style, fsBold);
    EXPECT_EQ(cible->Police.Angle, 90);
    EXPECT_EQ(PasDepuis(pas), 1);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + Commande);
    EXPECT_TRUE(C->Dirty);
    EXPECT_TRUE(Textes().isEmpty());

    // The model stays for further clicks, itself included.
    ClicPixel(DansTexte(modele->Pos));
    EXPECT_EQ(PasDepuis(pas), 2);
    EXPECT_TRUE(Textes().isEmpty());

    C->MenuEditionAnnuler(true);
    C->MenuEditionAnnuler(true);
    const TTexte* t = C->Sch->ListT.Texte(1);
    EXPECT_EQ(t->Police.Nom, QStringLiteral("Courier New"));
    EXPECT_EQ(t->Police.Haut, 500);
}

// A label as the model: texts are not looked at, another label takes its
// font.
TEST_F(CopieFormat, LabelModeleIgnoreLesTextes)
{
    TLabele* modele = essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("A"));
    modele->Police = Police(QStringLiteral("Arial"), 250, 0, clRed, fsBold);
    TLabele* autre = essai::AjouterLabel(*C->Sch, 0, TPoint(6000, 3000), QStringLiteral("B"));
    TTexte* t = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 8000), QStringLiteral("Texte"));
    const TPolice avant = t->Police;
    Outil();
    Survoler(Pixel(modele->Pos()));
    EXPECT_EQ(Statut(), QStringLiteral("Numéro: ") + modele->TexteInfo());
    Clic(modele->Pos());
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Label"))});
    const TSchema* pas = Pas();
    ClicPixel(DansTexte(t->Pos));
    EXPECT_EQ(Pas(), pas);
    EXPECT_EQ(t->Police, avant);
    EXPECT_TRUE(Textes().isEmpty());
    Clic(autre->Pos());
    EXPECT_EQ(autre->Police, modele->Police);
    EXPECT_EQ(PasDepuis(pas), 1);
}

// A right click forgets the model: the mode is entered again as by its
// button, and empty space asks for a model; the next left click picks one.
TEST_F(CopieFormat, ClicDroitRecommence)
{
    TLabele* l = essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("A"));
    TTexte* t = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 8000), QStringLiteral("Texte"));
    Outil();
    Clic(l->Pos());
    Textes();
    const int relever = MDI.NbRelever;
    Clic(Vide, Qt::RightButton);
    EXPECT_EQ(C->GetMode(), mCopierMiseEnForme);
    EXPECT_EQ(C->MDIState.Tag, 604);
    EXPECT_EQ(MDI.NbRelever, relever + 1);
    ASSERT_FALSE(MDI.BoutonsMode.empty());
    EXPECT_EQ(MDI.BoutonsMode.back(), 604);
    Survoler(Pixel(Vide));
    EXPECT_EQ(Statut(), TexteAideSouris(QStringLiteral("Désigner le modèle"), {}, QStringLiteral("Fin"), {}));
    ClicPixel(DansTexte(t->Pos));
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Texte"))});
    // Leaving the mode forgets the model too.
    C->TerminerMode(true);
    Outil();
    ClicPixel(DansTexte(t->Pos));
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Texte"))});
}

// The model is a reference: deleted, or taken away by an undo, the tool is
// back to no model and the next click picks a new one, reading nothing
// freed (ASan).
TEST_F(CopieFormat, ModeleDisparu)
{
    TTexte* a = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("A"));
    TTexte* b = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 8000), QStringLiteral("B"));
    Outil();
    ClicPixel(DansTexte(a->Pos));
    Textes();
    C->SupprimerTexte(a, false);
    EXPECT_EQ(C->ModeleCopierMEF(), nullptr);
    const TSchema* pas = Pas();
    ClicPixel(DansTexte(b->Pos));
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Texte"))});
    EXPECT_EQ(Pas(), pas);
    Zone()->repaint();

    // An undo replaces the document the model lived in.
    TTexte* c = essai::AjouterTexte(*C->Sch, 0, TPoint(9000, 3000), QStringLiteral("C"));
    ClicPixel(DansTexte(c->Pos));
    C->MenuEditionAnnuler(false);
    ClicPixel(DansTexte(C->Sch->ListT.Texte(0)->Pos));
    EXPECT_EQ(Textes(), QStringList{Modele(QStringLiteral("Texte"))});
}

// Each kind gives what the tool copies for it, and only to its own kind.
TEST_F(CopieFormat, ChaqueGenre)
{
    TSchema& s = *C->Sch;
    TTraitStyle rouge;
    rouge.ColorT = clRed;
    rouge.Width = 50;
    rouge.StyleR = psDot;
    rouge.BrushInt = bsClear;
    rouge.ColorInt = clBlue;
    const TTraitStyle simple;

    auto zone = [&](TPoint p, const TPolice& f) {
        auto* z = new TZoneTexte(0);
        z->Pos = p;
        z->Line = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
        z->Police = f;
        s.ListZt.Add(z);
        return z;
    };
    auto courbe = [&](TPoint a, TColor c, int w) {
        auto* k = new TDessinCourbe(0, a, TPoint(a.X + 3000, a.Y));
        k->Pc1 = TPoint(a.X + 1000, a.Y + 1000);
        k->Pc2 = TPoint(a.X + 2000, a.Y + 1000);
        k->Color = c;
        k->Width = w;
        s.ListDcb.Add(k);
        return k;
    };
    auto symbole = [&](TPoint o, const QString& nom) {
        TSymbole* sy = essai::AjouterSymbole(s, 0, o, nom);
        sy->LCo.Add(new TContour(TPoint(o.X + 300, o.Y - 200), TPoint(o.X + 900, o.Y - 200), clBlue));
        return sy;
    };
    auto entree = [&](TPoint a, int taille) {
        auto* e = new TEntreBus(a, TPoint(a.X + 800, a.Y), QStringLiteral("D0"), taille);
        e->AjusterA2();
        s.ListE.Add(e);
        return e;
    };

    const TPolice grande = Police(QStringLiteral("Arial"), 400, 0, clRed, fsBold);
    TZoneTexte* zm = zone(TPoint(2000, 2000), grande);
    TZoneTexte* zc = zone(TPoint(2000, 4000), PoliceDefaut);
    auto* dm = new TDessinDsT(0, dst_rect, TPoint(6000, 2000), TPoint(8000, 3000), rouge);
    auto* dc = new TDessinDsT(0, dst_lign, TPoint(6000, 4500), TPoint(8000, 4500), simple);
    s.ListDst.Add(dm);
    s.ListDst.Add(dc);
    TDessinCourbe* km = courbe(TPoint(10000, 2000), clRed, 60);
    TDessinCourbe* kc = courbe(TPoint(10000, 4500), clBlack, 10);
    TSymbole* sm = symbole(TPoint(2000, 7000), QStringLiteral("R1"));
    sm->Champ[1].Police = grande;
    TSymbole* sc = symbole(TPoint(2000, 9500), QStringLiteral("R2"));
    TEntreBus* em = entree(TPoint(7000, 7000), 4);
    em->Police = grande;
    TEntreBus* ec = entree(TPoint(7000, 9500), 2);

    Outil();
    struct Cas
    {
        QString Genre;
        QPoint Modele;
        QPoint Cible;
        std::function<bool()> Copie;
    };
    const Cas cas[] = {
        {QStringLiteral("Zone de texte"), DansTexte(zm->Pos), DansTexte(zc->Pos),
         [&] { return zc->Police.Nom == grande.Nom && zc->Police.Haut == 400 && zc->Police.Color == clRed; }},
        {QStringLiteral("Dessin Dst"), Pixel(TPoint(7000, 2000)), Pixel(TPoint(7000, 4500)),
         [&] { return dc->Style == rouge && dc->Tipe == dst_lign && dc->A2 == TPoint(8000, 4500); }},
        {QStringLiteral("Courbe"), Pixel(km->A1), Pixel(kc->A1),
         [&] { return kc->Color == clRed && kc->Width == 60 && kc->Pc1 == TPoint(11000, 5500); }},
        {QStringLiteral("Symbole"), Pixel(TPoint(2600, 6800)), Pixel(TPoint(2600, 9300)),
         [&] { return sc->Champ[1].Police == grande && sc->Champ[1].Text == QStringLiteral("R2"); }},
        {QStringLiteral("Entrée de bus"), Pixel(em->A1), Pixel(ec->A1),
         [&] { return ec->Police == grande && ec->Taille == 4 && ec->Text == QStringLiteral("D0"); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Genre.toStdString());
        Clic(Vide, Qt::RightButton);
        ClicPixel(k.Modele);
        EXPECT_EQ(Textes(), QStringList{Modele(k.Genre)});
        const TSchema* pas = Pas();
        ClicPixel(k.Cible);
        EXPECT_EQ(PasDepuis(pas), 1);
        EXPECT_TRUE(k.Copie());
    }
    // The last model, a bus entry, is not given to a curve.
    const TSchema* pas = Pas();
    ClicPixel(Pixel(km->A1));
    EXPECT_EQ(Pas(), pas);
}

// A document read from its file, changed by the tool and by the delete
// mode, saved, read again and saved again gives the same bytes.
TEST_F(CopieFormat, SauverRelireSauver)
{
    TTexte* a = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("A"));
    a->Police = Police(QStringLiteral("Arial"), 300, 0, clRed, fsBold);
    TTexte* b = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 8000), QStringLiteral("B"));
    b->Police.Angle = 90;
    essai::AjouterTexte(*C->Sch, 0, TPoint(9000, 8000), QStringLiteral("C"));
    TLabele* l1 = essai::AjouterLabel(*C->Sch, 0, TPoint(12000, 3000), QStringLiteral("N1"));
    l1->Police = Police(QStringLiteral("Arial"), 250, 0, clRed, fsItalic);
    essai::AjouterLabel(*C->Sch, 0, TPoint(12000, 6000), QStringLiteral("N2"));
    ASSERT_TRUE(C->SauverFichier(false, false));

    auto d = Creer(3, C->Sch->FileName);
    std::swap(C, d);
    C->ChangerZoom(1, false, false);
    Outil();
    ClicPixel(DansTexte(TPoint(3000, 3000)));
    ClicPixel(Pixel(TPoint(3000, 8000)) + QPoint(3, -3));
    Clic(TPoint(12000, 6000), Qt::RightButton);
    Clic(TPoint(12000, 3000));
    Clic(TPoint(12000, 6000));
    C->BtnSB(DefinitionMode(mSupprimer).Tag, true, mSupprimer);
    ClicPixel(DansTexte(TPoint(9000, 8000)));
    ASSERT_EQ(C->Sch->ListT.Count(), 2);
    EXPECT_EQ(C->Sch->ListLa.Label(1)->Police, l1->Police);
    C->Sch->FileName = Chemin(QStringLiteral("copie1.dv5"));
    ASSERT_TRUE(C->SauverFichier(false, false));
    const QByteArray octets = Lire(C->Sch->FileName);
    ASSERT_FALSE(octets.isEmpty());

    auto relu = Creer(3, C->Sch->FileName);
    ASSERT_EQ(relu->Sch->ListT.Count(), 2);
    EXPECT_EQ(relu->Sch->ListT.Texte(1)->Police.Nom, QStringLiteral("Arial"));
    EXPECT_EQ(relu->Sch->ListT.Texte(1)->Police.Angle, 90);
    relu->Sch->FileName = Chemin(QStringLiteral("copie2.dv5"));
    ASSERT_TRUE(relu->SauverFichier(false, false));
    EXPECT_EQ(Lire(relu->Sch->FileName), octets);
}

// The model picked, as the user sees it: drawn in the highlight colour under
// the tool's box. Written only when DRAVOLIN_CAPTURE names a folder (run
// under xvfb-run).
TEST_F(CopieFormat, CaptureModele)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    TTexte* modele = essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 3000), QStringLiteral("Modèle: Arial 3 mm gras"));
    modele->Police = Police(QStringLiteral("Arial"), 300, 0, clRed, fsBold);
    TTexte* cible = essai::AjouterTexte(*C->Sch, 0, TPoint(9000, 8000), QStringLiteral("Cible tournée"));
    cible->Police = Police(QStringLiteral("Courier New"), 500, 90, clBlack, fsItalic);
    essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 6000), QStringLiteral("Autre texte"));
    C->Rafraichir(false);
    Outil();
    InstallerMessagesGui();
    bool vu = false;
    std::function<void()> repondre = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, repondre);
            return;
        }
        QApplication::processEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(dossier + QStringLiteral("/copieformat-modele.png"));
        vu = true;
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(20, repondre);
    ClicPixel(DansTexte(modele->Pos));
    EXPECT_TRUE(vu);
    ClicPixel(Pixel(cible->Pos) + QPoint(3, -3));
    QApplication::processEvents();
    Zone()->repaint();
    C->grab().save(dossier + QStringLiteral("/copieformat-apres.png"));
    EXPECT_EQ(cible->Police.Nom, QStringLiteral("Arial"));
}
