// The delete mode driven as a user does: the tool chosen by its button's tag,
// the mouse moved and clicked in the drawing area, the questions answered by
// the message recorder. Run under ASan with the leak check, these also show
// that nothing deleted is left behind or read after it was freed.

#include "childessai.h"

#include "editor/annuler.h"
#include "foundation/ui/messagesgui.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"
#include "model/logodv.h"
#include "model/zonetexte.h"
#include "schematic/entrebus.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"
#include "schematic/zonenote.h"
#include "support/ouvreurenregistreur.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class Supprimer : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        C = Creer(1, Chemin(QStringLiteral("supprimer.dv5")));
        C->ChangerZoom(1, false, false);
        ASSERT_EQ(C->GetAccro(), 200);
    }

    QWidget* Zone() { return C->SB->viewport(); }
    QPoint Pixel(TPoint p)
    {
        TPoint e;
        C->SchemaVersEcran(p, e);
        return QPoint(e.X, e.Y);
    }
    void Outil() { C->BtnSB(DefinitionMode(mSupprimer).Tag, true, mSupprimer); }
    void Clic(TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseMove(Zone(), Pixel(p));
        QTest::mouseClick(Zone(), b, {}, Pixel(p));
    }
    int Fils() const { return C->Sch->ListF.Count(); }
    int Jonctions() const { return C->Sch->ListJ.Count(); }
    int Labels() const { return C->Sch->ListLa.Count(); }
    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }
    bool FilDe(TPoint a, TPoint b) const
    {
        for (int i = 0; i < C->Sch->ListF.Count(); ++i) {
            const TFilBus* f = C->Sch->ListF.FilBus(i);
            if ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a))
                return true;
        }
        return false;
    }
    void Capture(const QString& ANom)
    {
        const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        QApplication::processEvents();
        C->grab().save(dossier + u'/' + ANom);
    }

    std::unique_ptr<TChild> C;
};

}  // namespace

// A T junction with a label on one branch: deleting that branch takes its
// label and keeps the junction the through wire and the other branch still
// need; deleting the other branch then takes the junction. One undo step
// each, named after the wire.
TEST_F(Supprimer, SegmentsAUnTeEtSonLabel)
{
    const TPoint t(6000, 4000);
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(10000, 4000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 8000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 1000));
    essai::AjouterJonction(*C->Sch, 0, t);
    essai::AjouterLabel(*C->Sch, 0, TPoint(6000, 2000), QStringLiteral("N1"));
    Outil();
    EXPECT_EQ(C->GetMode(), mSupprimer);

    QTest::mouseMove(Zone(), Pixel(TPoint(6000, 3000)));
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Supprimer le segment"),
                                               QStringLiteral("Supprimer le fil entier"), QStringLiteral("Fin"), {}));
    Clic(TPoint(6000, 3000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le fil"));
    EXPECT_FALSE(FilDe(t, TPoint(6000, 1000)));
    EXPECT_EQ(Labels(), 0);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_TRUE(C->Dirty);

    Clic(TPoint(6000, 6000));
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_TRUE(Textes().isEmpty());

    // Each deletion was its own step.
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 2);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_EQ(Labels(), 0);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 3);
    EXPECT_EQ(Labels(), 1);
}

// A junction, a label and a bus entry alone; empty space deletes nothing and
// says so.
TEST_F(Supprimer, ObjetsSeulsEtVide)
{
    TJonction* j = essai::AjouterJonction(*C->Sch, 0, TPoint(3000, 3000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(5000, 3000), QStringLiteral("A"));
    // Highlighted and picked: both references go before it is freed.
    C->LJonBrille.Add(j);
    TEssaiChild(*C).J_mem() = j;
    Outil();
    Clic(TPoint(3000, 3000));
    EXPECT_EQ(Jonctions(), 0);
    EXPECT_EQ(C->LJonBrille.Count(), 0);
    EXPECT_EQ(TEssaiChild(*C).J_mem(), nullptr);
    Zone()->repaint();
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer Supprimer la jonction"));
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Labels(), 0);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le label"));
    const TSchema* pas = C->GetAnnuler().Copie(0);
    Clic(TPoint(9000, 9000));
    EXPECT_EQ(C->GetAnnuler().Copie(0), pas);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Labels(), 1);
    EXPECT_EQ(Jonctions(), 0);
}

// With "conf_delete" the question comes after the snapshot: "No" keeps the
// object and the undo step.
TEST_F(Supprimer, ConfirmationNonGardeLePas)
{
    Options.ConfirmerDelete = true;
    essai::AjouterLabel(*C->Sch, 0, TPoint(5000, 3000), QStringLiteral("A"));
    Outil();
    Messages.Reponses = {mrNo};
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Supprimer le label ?")});
    EXPECT_EQ(Labels(), 1);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer le label"));
    Messages.Reponses = {mrYes};
    Clic(TPoint(5000, 3000));
    EXPECT_EQ(Labels(), 0);
}

// A right click takes the whole net: wires, junctions and labels on it, in
// one step; a net on one sheet is not asked about.
TEST_F(Supprimer, ReseauEntierSurUneFeuille)
{
    const TPoint t(6000, 4000);
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(10000, 4000));
    essai::AjouterFil(*C->Sch, 0, t, TPoint(6000, 8000));
    essai::AjouterJonction(*C->Sch, 0, t);
    essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 4000), QStringLiteral("N1"));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 12000), TPoint(9000, 12000));  // another net
    essai::AjouterLabel(*C->Sch, 0, TPoint(5000, 12000), QStringLiteral("N2"));
    // On the net's line but beyond its wire's end.
    essai::AjouterLabel(*C->Sch, 0, TPoint(11000, 4000), QStringLiteral("N3"));
    C->LFilBrille.Add(C->Sch->ListF[0]);
    C->LJonBrille.Add(C->Sch->ListJ[0]);
    Outil();
    Clic(TPoint(6000, 7000), Qt::RightButton);
    EXPECT_TRUE(Textes().isEmpty());
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(Jonctions(), 0);
    ASSERT_EQ(Labels(), 2);
    EXPECT_EQ(C->Sch->ListLa.Label(0)->Text, QStringLiteral("N2"));
    EXPECT_EQ(C->LFilBrille.Count(), 0);
    EXPECT_EQ(C->LJonBrille.Count(), 0);
    Zone()->repaint();
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(Fils(), 3);
    EXPECT_EQ(Jonctions(), 1);
    EXPECT_EQ(Labels(), 3);
}

// A net joined by its label name over two sheets: the question; No changes
// nothing, Yes removes it on both sheets.
TEST_F(Supprimer, ReseauSurDeuxFeuilles)
{
    essai::AjouterFolio(*C->Sch, QStringLiteral("F2"));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 4000), TPoint(8000, 4000));
    essai::AjouterLabel(*C->Sch, 0, TPoint(3000, 4000), QStringLiteral("N1"));
    essai::AjouterFil(*C->Sch, 1, TPoint(2000, 4000), TPoint(8000, 4000));
    essai::AjouterLabel(*C->Sch, 1, TPoint(3000, 4000), QStringLiteral("N1"));
    Outil();
    const QString question = QStringLiteral("Cet équipotentiel s'étend sur sur plusieurs feuilles.\r"
                                            "Etes vous sur de vouloir poursuivre ?");
    Messages.Reponses = {mrNo};
    Clic(TPoint(6000, 4000), Qt::RightButton);
    EXPECT_EQ(Textes(), QStringList{question});
    EXPECT_EQ(Fils(), 2);
    EXPECT_EQ(Labels(), 2);
    Messages.Reponses = {mrYes};
    Clic(TPoint(6000, 4000), Qt::RightButton);
    EXPECT_EQ(Textes(), QStringList{question});
    EXPECT_EQ(Fils(), 0);
    EXPECT_EQ(Labels(), 0);
}

// A symbol with two wired pins: left takes the wires too, right keeps them;
// a highlighted symbol leaves the highlights before it is freed, and the
// repaint after reads nothing freed.
TEST_F(Supprimer, SymboleAvecOuSansSesFils)
{
    const TPoint o(9000, 6000);
    auto ajouter = [&] {
        TSymbole* s = essai::AjouterSymbole(*C->Sch, 0, o, QStringLiteral("R1"));
        // A body between the pins, whose outline the search finds.
        s->LCo.Add(new TContour(TPoint(o.X + 300, o.Y - 200), TPoint(o.X + 900, o.Y - 200), clBlue));
        s->LCo.Add(new TContour(TPoint(o.X + 900, o.Y + 200), TPoint(o.X + 300, o.Y + 200), clBlue));
        essai::AjouterFil(*C->Sch, 0, TPoint(5000, 6000), o);
        essai::AjouterFil(*C->Sch, 0, TPoint(o.X + 1200, 6000), TPoint(14000, 6000));
        return s;
    };
    C->LSymBrille.Add(ajouter());
    C->LFilBrille.Add(C->Sch->ListF[0]);
    essai::AjouterFil(*C->Sch, 0, TPoint(5000, 9000), TPoint(14000, 9000));  // not on a pin
    Outil();
    Capture(QStringLiteral("supprimer-avant.png"));
    QTest::mouseMove(Zone(), Pixel(TPoint(o.X + 600, o.Y - 200)));
    EXPECT_EQ(MDI.Panneaux[3], TexteAideSouris(QStringLiteral("Supprimer aussi les fils"),
                                               QStringLiteral("Garder les fils"), QStringLiteral("Fin"), {}));
    Clic(TPoint(o.X + 600, o.Y - 200));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer R1 (10k)"));
    EXPECT_EQ(C->Sch->ListS.Count(), 0);
    EXPECT_EQ(Fils(), 1);
    EXPECT_EQ(C->LSymBrille.Count(), 0);
    EXPECT_EQ(C->LFilBrille.Count(), 0);
    Zone()->repaint();
    Capture(QStringLiteral("supprimer-apres.png"));

    ajouter();
    Clic(TPoint(o.X + 600, o.Y - 200), Qt::RightButton);
    EXPECT_EQ(C->Sch->ListS.Count(), 0);
    EXPECT_EQ(Fils(), 3);
    C->MenuEditionAnnuler(true);
    EXPECT_EQ(C->Sch->ListS.Count(), 1);
}

// Every other kind, one at a time: the hint under the pointer, one click,
// one undo step named after it, and the undo bringing it back. Title-block
// objects are the sheet's own, found after everything else.
TEST_F(Supprimer, ChaqueGenre)
{
    // Undo puts another document in place: always the window's own.
    const auto S = [&]() -> TSchema& { return *C->Sch; };
    const auto F = [&]() -> TFolio& { return *C->Sch->GetFolio(0); };
    const TTraitStyle style;
    const QString fin = QStringLiteral("Fin");
    const QString lien = QStringLiteral("CTRL + Clic: Suivre le lien internet");
    struct Cas
    {
        QString Nom;
        std::function<void()> Poser;
        std::function<int()> Nombre;
        /// Where to click, in model units or, with Texte, just inside the
        /// top-left corner of the text at that point.
        TPoint Ou;
        bool Texte;
        QString Aide;
    };
    const Cas cas[] = {
        {QStringLiteral("Supprimer le bus"),
         [&] { S().ListF.Add(new TFilBus(TPoint(2000, 4000), TPoint(9000, 4000), bus, 0)); },
         [&] { return S().ListF.Count(); }, TPoint(5000, 4000), false,
         TexteAideSouris(QStringLiteral("Supprimer le segment"), QStringLiteral("Supprimer le bus entier"), fin, {})},
        {QStringLiteral("Supprimer l'entrée de bus"),
         [&] {
             auto* e = new TEntreBus(TPoint(9200, 6000), TPoint(10000, 6000), QStringLiteral("D0"), 4);
             e->AjusterA2();
             S().ListE.Add(e);
         },
         [&] { return S().ListE.Count(); }, TPoint(9200, 6000), false,
         TexteAideSouris(QStringLiteral("Supprimer"), {}, fin, {})},
        {QStringLiteral("Supprimer le dessin"),
         [&] { S().ListDst.Add(new TDessinDsT(0, dst_rect, TPoint(3000, 3000), TPoint(6000, 5000), style)); },
         [&] { return S().ListDst.Count(); }, TPoint(4000, 3000), false, QString()},
        {QStringLiteral("Supprimer le dessin"),
         [&] {
             auto* d = new TDessinDaT(0);
             d->Tipe = dat_fct;
             d->A1 = TPoint(3000, 3000);
             d->A2 = TPoint(6000, 5000);
             d->PosT = TPoint(3500, 3500);
             d->Text = QStringLiteral("F1");
             S().ListDat.Add(d);
         },
         [&] { return S().ListDat.Count(); }, TPoint(6000, 4000), false, QString()},
        {QStringLiteral("Supprimer la courbe de Bézier"),
         [&] {
             auto* k = new TDessinCourbe(0, TPoint(3000, 3000), TPoint(7000, 3000));
             k->Pc1 = TPoint(4000, 5000);
             k->Pc2 = TPoint(6000, 5000);
             S().ListDcb.Add(k);
         },
         [&] { return S().ListDcb.Count(); }, TPoint(3000, 3000), false, QString()},
        {QStringLiteral("Supprimer la zone de texte"),
         [&] {
             auto* z = new TZoneTexte(0);
             z->Pos = TPoint(3000, 3000);
             z->Line = QStringList{QStringLiteral("une zone")};
             S().ListZt.Add(z);
         },
         [&] { return S().ListZt.Count(); }, TPoint(3000, 3000), true,
         TexteAideSouris(QStringLiteral("Supprimer la zone de texte"), {}, {}, lien)},
        {QStringLiteral("Supprimer le texte"), [&] { essai::AjouterTexte(S(), 0, TPoint(3000, 3000), u"un texte"_s); },
         [&] { return S().ListT.Count(); }, TPoint(3000, 3000), true,
         TexteAideSouris(QStringLiteral("Supprimer le texte"), {}, {}, lien)},
        {QStringLiteral("Supprimer l'image"),
         [&] {
             auto* l = new TLogoDV(2000, 1000, QString(), 0);
             l->Pos = TPoint(3000, 3000);
             S().ListLo.Add(l);
         },
         [&] { return S().ListLo.Count(); }, TPoint(4000, 3500), false,
         TexteAideSouris(QStringLiteral("Supprimer l'image"), {}, fin, {})},
        {QStringLiteral("Supprimer la note"),
         [&] {
             auto* n = new TZoneNote(0);
             n->Pos = TPoint(3000, 3000);
             S().ListZn.Add(n);
         },
         [&] { return S().ListZn.Count(); }, TPoint(3200, 3400), false,
         TexteAideSouris(QStringLiteral("Supprimer la note"), {}, fin, lien)},
        {QStringLiteral("Supprimer le texte (cartouche)"),
         [&] { F().LCartoucheTex.Add(new TTexte(0, TPoint(3000, 3000), u"Titre"_s, u"Titre"_s, 0, PoliceDefaut)); },
         [&] { return F().LCartoucheTex.Count(); }, TPoint(3000, 3000), true,
         TexteAideSouris(QStringLiteral("Supprimer le texte [ Cartouche ]"), {}, {}, lien)},
        {QStringLiteral("Supprimer le dessin (cartouche)"),
         [&] { F().LCartoucheDst.Add(new TDessinDsT(0, dst_lign, TPoint(3000, 3000), TPoint(6000, 3000), style)); },
         [&] { return F().LCartoucheDst.Count(); }, TPoint(4000, 3000), false, QString()},
        {QStringLiteral("Supprimer l'image (cartouche)"),
         [&] {
             auto* l = new TLogoDV(2000, 1000, QString(), 0);
             l->Pos = TPoint(3000, 3000);
             F().LCartoucheLog.Add(l);
         },
         [&] { return F().LCartoucheLog.Count(); }, TPoint(4000, 3500), false, QString()},
    };
    Outil();
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.Nom.toStdString());
        k.Poser();
        const int n = k.Nombre();
        ASSERT_GT(n, 0);
        const QPoint p = k.Texte ? Pixel(k.Ou) + QPoint(3, 3) : Pixel(k.Ou);
        // Qt drops a move to where the pointer already is.
        QTest::mouseMove(Zone(), Pixel(TPoint(13000, 9000)));
        QTest::mouseMove(Zone(), p);
        if (!k.Aide.isEmpty()) {
            EXPECT_EQ(MDI.Panneaux[3], k.Aide);
        }
        QTest::mouseClick(Zone(), Qt::LeftButton, {}, p);
        EXPECT_EQ(k.Nombre(), n - 1);
        EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: ") + k.Nom);
        Zone()->repaint();
        C->MenuEditionAnnuler(false);
        EXPECT_EQ(k.Nombre(), n);
        // Out of the way of the next case.
        QTest::mouseClick(Zone(), Qt::LeftButton, {}, p);
        EXPECT_EQ(k.Nombre(), n - 1);
    }
}

// A right click on a bus takes the whole bus.
TEST_F(Supprimer, BusEntier)
{
    C->Sch->ListF.Add(new TFilBus(TPoint(2000, 4000), TPoint(9000, 4000), bus, 0));
    C->Sch->ListF.Add(new TFilBus(TPoint(9000, 4000), TPoint(9000, 8000), bus, 0));
    essai::AjouterFil(*C->Sch, 0, TPoint(2000, 10000), TPoint(9000, 10000));
    Outil();
    Clic(TPoint(9000, 6000), Qt::RightButton);
    ASSERT_EQ(Fils(), 1);
    EXPECT_EQ(C->Sch->ListF.FilBus(0)->A1, TPoint(2000, 10000));
}

// With "conf_delete", an image declined lets the search go on to the note
// under it: two questions, two undo steps, only the note goes.
TEST_F(Supprimer, ImageRefuseePuisNote)
{
    Options.ConfirmerDelete = true;
    auto* l = new TLogoDV(2000, 1000, QString(), 0);
    l->Pos = TPoint(5000, 5000);
    C->Sch->ListLo.Add(l);
    auto* n = new TZoneNote(0);
    n->Pos = TPoint(5500, 5200);
    C->Sch->ListZn.Add(n);
    Outil();
    const TSchema* pas = C->GetAnnuler().Copie(0);
    Messages.Reponses = {mrNo, mrYes};
    Capture(QStringLiteral("supprimer-image-note.png"));
    Clic(TPoint(5700, 5600));
    EXPECT_EQ(Textes(), (QStringList{QStringLiteral("Supprimer l'image ?"), QStringLiteral("Supprimer la note ?")}));
    EXPECT_EQ(C->Sch->ListLo.Count(), 1);
    EXPECT_EQ(C->Sch->ListZn.Count(), 0);
    EXPECT_NE(C->GetAnnuler().Copie(1), pas);
    EXPECT_EQ(C->GetAnnuler().Copie(2), pas);
    // Yes to the image: the note is not asked about.
    Messages.Reponses = {mrYes};
    Clic(TPoint(5700, 5600));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Supprimer l'image ?")});
    EXPECT_EQ(C->Sch->ListLo.Count(), 0);
}

// Ctrl on a text, a zone or a note follows the web address written in it;
// nothing is deleted and no undo step taken. Without an address: a warning.
TEST_F(Supprimer, CtrlSuitLeLien)
{
    TOuvreurEnregistreur ouvreur;
    essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 3000), u"voir www.exemple.fr"_s);
    essai::AjouterTexte(*C->Sch, 0, TPoint(3000, 6000), u"sans lien"_s);
    auto* z = new TZoneTexte(0);
    z->Pos = TPoint(9000, 3000);
    z->Line = QStringList{u"ligne"_s, u"https://exemple.org/doc"_s};
    C->Sch->ListZt.Add(z);
    auto* n = new TZoneNote(0);
    n->Pos = TPoint(9000, 8000);
    n->Note.Titre.Text = u"http://exemple.net"_s;
    C->Sch->ListZn.Add(n);
    Outil();
    const TSchema* pas = C->GetAnnuler().Copie(0);
    const auto ctrlClic = [&](QPoint p) {
        QTest::mouseMove(Zone(), p);
        QTest::mouseClick(Zone(), Qt::LeftButton, Qt::ControlModifier, p);
    };
    ctrlClic(Pixel(TPoint(3000, 3000)) + QPoint(3, 3));
    ctrlClic(Pixel(TPoint(9000, 3000)) + QPoint(3, 3));
    ctrlClic(Pixel(TPoint(9200, 8400)));
    ASSERT_EQ(ouvreur.Urls.size(), 3u);
    EXPECT_EQ(ouvreur.Urls[0], QUrl(u"http://www.exemple.fr"_s));
    EXPECT_EQ(ouvreur.Urls[1], QUrl(u"https://exemple.org/doc"_s));
    EXPECT_EQ(ouvreur.Urls[2], QUrl(u"http://exemple.net"_s));
    EXPECT_TRUE(Textes().isEmpty());
    ctrlClic(Pixel(TPoint(3000, 6000)) + QPoint(3, 3));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Aucun lien internet dans ce texte.")});
    EXPECT_EQ(C->Sch->ListT.Count(), 2);
    EXPECT_EQ(C->Sch->ListZt.Count(), 1);
    EXPECT_EQ(C->Sch->ListZn.Count(), 1);
    EXPECT_EQ(C->GetAnnuler().Copie(0), pas);
}

// The questions of an image over a note, as the user sees them: the real
// message boxes over the window, pictured from the screen. Written only when
// DRAVOLIN_CAPTURE names a folder (run under xvfb-run).
TEST_F(Supprimer, CaptureQuestion)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    Options.ConfirmerDelete = true;
    auto* l = new TLogoDV(2000, 1000, QStringLiteral("logo.png"), 0);
    l->Pos = TPoint(5000, 5000);
    C->Sch->ListLo.Add(l);
    auto* n = new TZoneNote(0);
    n->Pos = TPoint(5500, 5200);
    n->Note.Titre.Text = u"Vérifier R1"_s;
    n->Note.Titre.Visible = true;
    C->Sch->ListZn.Add(n);
    essai::AjouterTexte(*C->Sch, 0, TPoint(2000, 2000), u"Alimentation 5 V"_s);
    C->Rafraichir(false);
    Outil();
    InstallerMessagesGui();
    int numero = 0;
    std::function<void()> repondre = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, repondre);
            return;
        }
        QApplication::processEvents();
        ++numero;
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            dossier + QStringLiteral("/supprimer-question-%1.png").arg(numero));
        box->button(numero == 1 ? QMessageBox::No : QMessageBox::Yes)->click();
        if (numero == 1)
            QTimer::singleShot(20, repondre);
    };
    QTimer::singleShot(20, repondre);
    Clic(TPoint(5700, 5600));
    EXPECT_EQ(numero, 2);
    EXPECT_EQ(C->Sch->ListLo.Count(), 1);
    EXPECT_EQ(C->Sch->ListZn.Count(), 0);
}
