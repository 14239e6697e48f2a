// The block modes and the clipboard driven as a user does: two real editor
// windows, the modes entered by their tags or commands, rectangles dragged
// and blocks carried with the mouse in the drawing areas, questions and file
// dialogs answered by the recorders. Under ASan's leak check they also show
// that the shared blocks neither leak nor read freed objects.

#include "childessai.h"
#include "horsdufil.h"

#include "editor/annuler.h"
#include "foundation/erreurs.h"
#include "foundation/ui/scrollboxpaint.h"
#include "model/contour.h"
#include "schematic/broche.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include "foundation_ui/executeurscripte.h"
#include "support/echecsecriture.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>

namespace {

using namespace souris;

class Blocs : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        A = Creer(1, Chemin(QStringLiteral("a.dv5")));
        B = Creer(1, Chemin(QStringLiteral("b.dv5")));
        for (TChild* c : {A.get(), B.get()}) {
            c->ChangerZoom(1, false, false);
            ASSERT_EQ(c->GetAccro(), 200);
        }
        // No notice after a copy unless a test asks for it.
        Options.Edition.Confirmer = false;
    }
    void TearDown() override
    {
        A.reset();
        B.reset();
        ChildTest::TearDown();
    }

    QStringList Textes()
    {
        QStringList t;
        for (const TDemandeMessage& m : Messages.Messages)
            t << m.Texte;
        Messages.Messages.clear();
        return t;
    }
    static bool FilDe(const TSchema& s, TPoint a, TPoint b)
    {
        for (int i = 0; i < s.ListF.Count(); ++i) {
            const TFilBus* f = s.ListF.FilBus(i);
            if ((f->A1 == a && f->A2 == b) || (f->A1 == b && f->A2 == a))
                return true;
        }
        return false;
    }
    /// The undo steps a window holds.
    static int Pas(const TChild& c)
    {
        int n = 0;
        for (int i = 0; i < TAnnuler::NbSlots; ++i)
            n += c.GetAnnuler().Copie(i) ? 1 : 0;
        return n;
    }
    static QImage ImagePressePapier() { return QGuiApplication::clipboard()->image(); }
    static QByteArray SvgPressePapier()
    {
        const QMimeData* d = QGuiApplication::clipboard()->mimeData();
        return d ? d->data(QStringLiteral("image/svg+xml")) : QByteArray();
    }
    static bool ToutBlanc(const QImage& i)
    {
        const QImage r = i.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if ((r.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return false;
        return true;
    }
    static void Capture(QWidget& w, const QString& ANom)
    {
        const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        QApplication::processEvents();
        w.grab().save(dossier + u'/' + ANom);
    }

    std::unique_ptr<TChild> A;
    std::unique_ptr<TChild> B;
};

}  // namespace

// A part copied in A is pasted twice on B's active sheet with fresh
// references; A is not changed by the copy, and later changes of A do not
// reach what B pastes. The clipboard holds a picture of the rectangle, at 10
// pixels per millimetre, as a bitmap and as SVG.
TEST_F(Blocs, CopierDansACollerDeuxFoisDansB)
{
    Options.BlocIncNom = true;
    Options.Edition.Confirmer = true;
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    TFilBus* f = essai::AjouterFil(*A->Sch, 0, TPoint(5200, 4000), TPoint(7000, 4000));
    essai::AjouterFil(*A->Sch, 0, TPoint(7000, 4000), TPoint(12000, 4000));  // one end outside: not copied
    essai::AjouterFolio(*B->Sch, QStringLiteral("Deux"));
    essai::AjouterSymbole(*B->Sch, 0, TPoint(2000, 2000), QStringLiteral("X"));
    B->ChangerFolio(1);
    const int pasA = Pas(*A);

    A->MenuCopierBlock();
    EXPECT_EQ(A->GetMode(), mMenuCopierBloc);
    Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Cette partie est copiée")});
    EXPECT_EQ(Pas(*A), pasA);
    EXPECT_EQ(A->Sch->ListS.Count(), 1);
    EXPECT_EQ(A->Sch->ListF.Count(), 2);
    const TBlock& presse = *EtatEditeur.BlocPressePapier;
    EXPECT_TRUE(presse.Proprietaire());
    EXPECT_EQ(presse.ListS.Count(), 1);
    EXPECT_EQ(presse.ListDF.Count(), 1);
    // 50 x 20 mm.
    EXPECT_EQ(ImagePressePapier().size(), QSize(500, 200));
    EXPECT_FALSE(ToutBlanc(ImagePressePapier()));
    EXPECT_TRUE(QSvgRenderer(SvgPressePapier()).isValid());
    EXPECT_TRUE(SvgPressePapier().contains("width=\"50mm\" height=\"20mm\""));
    // The mode stays for the next part.
    EXPECT_EQ(A->GetMode(), mMenuCopierBloc);
    f->A2 = TPoint(9000, 4000);

    B->MenuCollerBlock();
    EXPECT_EQ(B->GetMode(), mMenuCollerBloc);
    Survoler(*B, TPoint(10000, 8000));
    Clic(*B, TPoint(10000, 8000));
    Survoler(*B, TPoint(10000, 2000));
    Clic(*B, TPoint(10000, 2000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Coller la partie"));
    ASSERT_EQ(B->Sch->ListS.Count(), 3);
    QStringList noms;
    for (int i = 1; i < 3; ++i) {
        const TSymbole* s = B->Sch->ListS.GetSymbole(i);
        EXPECT_EQ(s->GetFolio(), 1);
        noms << s->Champ[1].Text;
    }
    EXPECT_EQ(noms, (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    ASSERT_EQ(B->Sch->ListF.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TFilBus* w = B->Sch->ListF.FilBus(i);
        EXPECT_EQ(w->GetFolio(), 1);
        EXPECT_EQ(std::abs(w->A2.X - w->A1.X), 1800);  // A's later change does not show
    }
    // The two drops 6000 apart vertically.
    EXPECT_EQ(B->Sch->ListS.GetSymbole(1)->Origine.Y - B->Sch->ListS.GetSymbole(2)->Origine.Y, 6000);
    EXPECT_TRUE(A->Sch->ListS.GetSymbole(0)->Champ[1].Text == QStringLiteral("R1"));
    Capture(*B, QStringLiteral("blocs_coller.png"));

    // Each drop was its own step.
    B->MenuEditionAnnuler(true);
    EXPECT_EQ(B->Sch->ListS.Count(), 2);
    B->MenuEditionAnnuler(true);
    EXPECT_EQ(B->Sch->ListS.Count(), 1);
}

// A cut takes, and removes from the sheet, a wire with one end inside; the
// picture leaves out that stretched wire and notes: it is blank here. Undo
// brings the wire back and the clipboard keeps its own.
TEST_F(Blocs, CouperRetireUnFilAMoitieDedans)
{
    Options.Export_FormatWMF = false;
    essai::AjouterFil(*A->Sch, 0, TPoint(4000, 4000), TPoint(12000, 4000));
    essai::AjouterFil(*A->Sch, 0, TPoint(9000, 6000), TPoint(12000, 6000));
    auto zn = std::make_unique<TZoneNote>(0);
    zn->Line = QStringList{QStringLiteral("note")};
    zn->Pos = TPoint(5000, 3500);
    A->Sch->ListZn.Add(zn.release());
    A->LFilBrille.Add(A->Sch->ListF.FilBus(0));

    A->MenuCouperBlock();
    Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Couper une partie"));
    EXPECT_EQ(A->Sch->ListF.Count(), 1);
    EXPECT_TRUE(FilDe(*A->Sch, TPoint(9000, 6000), TPoint(12000, 6000)));
    EXPECT_EQ(A->Sch->ListZn.Count(), 0);
    // The highlight let go of the wire that left the document.
    EXPECT_EQ(A->LFilBrille.Count(), 0);
    EXPECT_EQ(ImagePressePapier().size(), QSize(500, 200));
    EXPECT_TRUE(ToutBlanc(ImagePressePapier()));
    EXPECT_TRUE(SvgPressePapier().isEmpty());
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListDF.Count(), 1);

    A->MenuEditionAnnuler(true);
    EXPECT_EQ(A->Sch->ListF.Count(), 2);
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListDF.Count(), 1);
}

// A moved block stretches the wires with one end inside; ending the mode
// while it is carried puts it back where it was taken. The undo step is
// taken at the first press, also for an empty rectangle.
TEST_F(Blocs, DeplacerEtireEtFinDeModeRemetEnPlace)
{
    TSymbole* s = essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    essai::AjouterFil(*A->Sch, 0, TPoint(5000, 4600), TPoint(9000, 4600));
    A->BtnSB(701, true, mBlockDeplacer);

    const int pas = Pas(*A);
    Tirer(*A, TPoint(14000, 9000), TPoint(15000, 10000));
    EXPECT_EQ(Pas(*A), pas + 1);
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Déplacer un bloc"));
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Ce bloc est vide"));
    EXPECT_FALSE(A->GetValide());

    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 5000));
    EXPECT_TRUE(A->GetSelOK());
    Survoler(*A, TPoint(7000, 7000));
    EXPECT_EQ(s->Origine, TPoint(5000, 6000));
    const TFilBus* w = A->Sch->ListF.FilBus(0);
    // The inside end became A2 and followed; the outer end stayed.
    EXPECT_EQ(w->A1, TPoint(9000, 4600));
    EXPECT_EQ(w->A2, TPoint(6000, 6600));
    Capture(*A, QStringLiteral("blocs_fantome.png"));

    A->TerminerMode(true);
    EXPECT_EQ(s->Origine, TPoint(4000, 4000));
    EXPECT_EQ(w->A2, TPoint(5000, 4600));
    EXPECT_FALSE(A->GetSelOK());

    // Taken again and dropped: it stays, and the mode is idle again.
    A->BtnSB(701, true, mBlockDeplacer);
    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 5000));
    Survoler(*A, TPoint(6000, 3000));
    Clic(*A, TPoint(6000, 3000));
    EXPECT_EQ(s->Origine, TPoint(4000, 2000));
    EXPECT_FALSE(A->GetValide());
    A->TerminerMode(true);
    EXPECT_EQ(s->Origine, TPoint(4000, 2000));
    // Undo gives the document back, and the working block lets it go.
    A->MenuEditionAnnuler(true);
    EXPECT_EQ(A->Sch->ListS.GetSymbole(0)->Origine, TPoint(4000, 4000));
    EXPECT_TRUE(EtatEditeur.BlocTravail->IsVide());
}

// The label along R1's wire, out of the block: the block moved down
// shortens the wire past it, and it goes with the wire's end, so R1's pin
// stays on "OUT". A block turned then given back by the end of the mode
// comes back as it was taken, turn included.
TEST_F(Blocs, DeplacerEmporteLeLabelDUnFilEtire)
{
    TSchema& s = *A->Sch;
    const TSymbole* r1 = essai::AjouterSymbole(s, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    essai::AjouterFil(s, 0, TPoint(5200, 4000), TPoint(5200, 6000));
    const TLabele* out = essai::AjouterLabel(s, 0, TPoint(5200, 5000), QStringLiteral("OUT"));
    const QStringList reseaux = essai::Reseaux(s, true);
    ASSERT_EQ(reseaux, QStringList{QStringLiteral("R1.2 [OUT]")});
    A->BtnSB(701, true, mBlockDeplacer);

    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 4400));
    ASSERT_TRUE(A->GetSelOK());
    Clic(*A, TPoint(6000, 4400), Qt::RightButton);
    Survoler(*A, TPoint(7000, 4400));
    EXPECT_EQ(r1->LBr.Broche(1)->Pos, TPoint(5000, 4400));
    A->TerminerMode(true);
    EXPECT_EQ(r1->LBr.Broche(0)->Pos, TPoint(4000, 4000));
    EXPECT_EQ(r1->LBr.Broche(1)->Pos, TPoint(5200, 4000));
    EXPECT_TRUE(FilDe(s, TPoint(5200, 4000), TPoint(5200, 6000)));
    EXPECT_EQ(out->Pos(), TPoint(5200, 5000));

    A->BtnSB(701, true, mBlockDeplacer);
    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 4400));
    Survoler(*A, TPoint(6000, 6000));
    EXPECT_TRUE(FilDe(s, TPoint(5200, 6000), TPoint(5200, 5600)));
    EXPECT_EQ(out->Pos(), TPoint(5200, 5600));
    Clic(*A, TPoint(6000, 6000));
    EXPECT_FALSE(A->GetSelOK());
    EXPECT_EQ(essai::Reseaux(s, true), reseaux);
    EXPECT_EQ(HorsDuFil(s), QStringList());
}

// Where the rule cannot keep a link, the drop is refused and the block
// stays carried: the T on R1's wire when that wire goes aslant, a bus entry
// on a bus shortened past it. Carried on to where the link holds, it drops.
TEST_F(Blocs, DeplacerRefuseUnePoseQuiCoupeUneLiaison)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TSchema&)> cablage;
        TPoint refus, pose;  // the pointer (taken at (6000, 4400))
    };
    const std::vector<Cas> cas = {
        {"T sur un fil mis de travers",
         [](TSchema& s) {
             essai::AjouterFil(s, 0, TPoint(5200, 4000), TPoint(9000, 4000));
             essai::AjouterFil(s, 0, TPoint(7000, 4000), TPoint(7000, 6000));
             essai::AjouterJonction(s, 0, TPoint(7000, 4000));
             essai::AjouterLabel(s, 0, TPoint(7000, 6000), QStringLiteral("OUT"));
         },
         TPoint(6000, 4800), TPoint(6400, 4400)},
        {"entree sur un bus raccourci",
         [](TSchema& s) {
             TFilBus* b = essai::AjouterFil(s, 0, TPoint(5600, 4200), TPoint(5600, 8000));
             b->Tipe = bus;
             auto* e = essai::Ajouter(s.ListE, std::make_unique<TEntreBus>(0));
             e->A1 = TPoint(7200, 4900);
             e->A2 = TPoint(5600, 5000);
             e->Sens = gauche;
             e->Text = QStringLiteral("D0");
         },
         TPoint(6000, 6400), TPoint(6000, 4800)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        A = Creer(1, Chemin(QStringLiteral("coupe.dv5")));
        A->ChangerZoom(1, false, false);
        TSchema& s = *A->Sch;
        essai::AjouterSymbole(s, 0, TPoint(4000, 4000), QStringLiteral("R1"));
        k.cablage(s);
        const QStringList reseaux = essai::Reseaux(s, true);
        ASSERT_EQ(HorsDuFil(s), QStringList());
        A->BtnSB(701, true, mBlockDeplacer);
        Tirer(*A, TPoint(3000, 3000), TPoint(6000, 4400));
        ASSERT_TRUE(A->GetSelOK());
        Survoler(*A, k.refus);
        Clic(*A, k.refus);
        EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Pose impossible: une liaison serait coupée"));
        EXPECT_TRUE(A->GetSelOK()) << "still carried";
        Survoler(*A, k.pose);
        Clic(*A, k.pose);
        EXPECT_FALSE(A->GetSelOK()) << MDI.Panneaux[3].toStdString();
        EXPECT_EQ(essai::Reseaux(s, true), reseaux);
        EXPECT_EQ(HorsDuFil(s), QStringList());
    }
}

// R1's pin 2 touches the pin of a ground supply, without a wire: a block
// move takes either of the two off the other and drops it, the contact being
// the user's to part.
TEST_F(Blocs, DeplacerUnSymboleQuiToucheUneAlimentation)
{
    struct Cas
    {
        const char* nom;
        TPoint de, a;  // the rectangle
        TPoint pose;   // the pointer at the drop
        TPoint r1, masse;
    };
    const std::vector<Cas> cas = {
        {"R1 pris", TPoint(3000, 3000), TPoint(5000, 4200), TPoint(5000, 6200), TPoint(5200, 6000), TPoint(5200, 4000)},
        {"masse prise", TPoint(4800, 4200), TPoint(5600, 4800), TPoint(7600, 4800), TPoint(5200, 4000),
         TPoint(7200, 4000)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        A = Creer(1, Chemin(QStringLiteral("masse.dv5")));
        A->ChangerZoom(1, false, false);
        TSchema& s = *A->Sch;
        const TSymbole* r1 = essai::AjouterSymbole(s, 0, TPoint(4000, 4000), QStringLiteral("R1"));
        // The supply's pin on R1's pin 2, a bar under it.
        auto m = std::make_unique<TSymbole>();
        m->Champ[1].Text = QStringLiteral("GND");
        m->LBr.Add(new TBroche(QStringLiteral("1"), TPoint(5200, 4000), TPoint(5200, 4000), TPoint(5200, 4000),
                               TGenreBroche::alim, haut, QStringLiteral("GND"), 300, neutre, eNone, tNone, prNone));
        m->LCo.Add(new TContour(TPoint(4900, 4300), TPoint(5500, 4700)));
        const TSymbole* masse = essai::Ajouter(s.ListS, std::move(m));
        A->BtnSB(701, true, mBlockDeplacer);
        Tirer(*A, k.de, k.a);
        ASSERT_TRUE(A->GetSelOK());
        ASSERT_EQ(EtatEditeur.BlocTravail->ListS.Count(), 1);
        Survoler(*A, k.pose);
        Clic(*A, k.pose);
        EXPECT_FALSE(A->GetSelOK()) << MDI.Panneaux[3].toStdString();
        EXPECT_EQ(r1->LBr.Broche(1)->Pos, k.r1);
        EXPECT_EQ(masse->LBr.Broche(0)->Pos, k.masse);
    }
}

// The delete question counts what the rectangle holds; No leaves the sheet,
// Yes deletes, wires with one end inside included.
TEST_F(Blocs, SupprimerApresLaQuestion)
{
    Options.ConfirmerDelete = true;
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    essai::AjouterFil(*A->Sch, 0, TPoint(5000, 4600), TPoint(9000, 4600));
    essai::AjouterJonction(*A->Sch, 0, TPoint(5000, 3400));
    A->BtnSB(702, true, mBlockSupprimer);
    const int pas = Pas(*A);

    Messages.Reponses.push_back(mrNo);
    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 5000));
    const QString CR = QStringLiteral("\r");
    EXPECT_EQ(Textes(), QStringList{QStringLiteral("Supprimer: ") + CR + CR + QStringLiteral("1 symbole(s),") + CR
                                    + QStringLiteral("1 fil(s) et bus,") + CR + QStringLiteral("1 jonction(s),") + CR
                                    + QStringLiteral("0 label(s),") + CR + QStringLiteral("0 entrée(s) de bus") + CR
                                    + QStringLiteral("0 dessin Dst") + CR + QStringLiteral("0 dessin Dat") + CR
                                    + QStringLiteral("0 image") + CR + QStringLiteral("0 zone de texte ?")});
    EXPECT_EQ(Pas(*A), pas);
    EXPECT_EQ(A->Sch->ListS.Count(), 1);
    EXPECT_EQ(A->Sch->ListF.Count(), 1);

    Messages.Reponses.push_back(mrYes);
    Tirer(*A, TPoint(3000, 3000), TPoint(6000, 5000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Supprimer un bloc"));
    EXPECT_EQ(A->Sch->ListS.Count(), 0);
    EXPECT_EQ(A->Sch->ListF.Count(), 0);
    EXPECT_EQ(A->Sch->ListJ.Count(), 0);
    A->MenuEditionAnnuler(true);
    EXPECT_EQ(A->Sch->ListS.Count(), 1);
}

// A block written to a file is read back into another window and dropped;
// a drop whose pins would lie on placed pins is refused; the copy mode
// carries copies and drops them as often as wanted, turned by the right
// button.
TEST_F(Blocs, EcrireLireEtCopier)
{
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    essai::AjouterFil(*A->Sch, 0, TPoint(5200, 4000), TPoint(7000, 4000));
    const QString fichier = Chemin(QStringLiteral("partie.dvb"));
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(fd.objectName(), QStringLiteral("siSaveDialogBlock"));
            EXPECT_EQ(fd.nameFilters(), QStringList{QStringLiteral("Bloc de schéma Dravolin DVB (*.dvb)")});
            ChoisirFichier(d, QStringLiteral("partie"));
        });
        // The name alone, typed in the folder the dialog opens on.
        A->siSaveDialogBlock.DossierInitial = Sortie.path();
        A->BtnSB(703, true, mBlockEcrire);
        Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
    }
    ASSERT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(Pas(*A), 0);

    {
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, QStringLiteral("partie.dvb")); });
        B->siOpenPictureDialogBlock.DossierInitial = Sortie.path();
        B->Btn_BlockLire();
    }
    EXPECT_EQ(B->GetMode(), mBlockOuvrir);
    Survoler(*B, TPoint(6000, 8000));
    Clic(*B, TPoint(6000, 8000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Copier le bloc"));
    ASSERT_EQ(B->Sch->ListS.Count(), 1);
    EXPECT_EQ(B->Sch->ListF.Count(), 1);
    // The same place again: pins on pins.
    const int pas = Pas(*B);
    Clic(*B, TPoint(6000, 8000));
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Juxtaposition d'un des symboles"));
    EXPECT_EQ(Pas(*B), pas);
    EXPECT_EQ(B->Sch->ListS.Count(), 1);
    B->TerminerMode(true);

    // The copy mode: a block of copies, turned, dropped twice.
    A->BtnSB(700, true, mBlockCopier);
    Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
    EXPECT_TRUE(A->GetSelOK());
    Clic(*A, TPoint(8000, 5000), Qt::RightButton);
    Survoler(*A, TPoint(8000, 9000));
    Clic(*A, TPoint(8000, 9000));
    Survoler(*A, TPoint(12000, 9000));
    Clic(*A, TPoint(12000, 9000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Copier un bloc"));
    ASSERT_EQ(A->Sch->ListS.Count(), 3);
    ASSERT_EQ(A->Sch->ListF.Count(), 3);
    // Turned: the copied wire runs vertically.
    EXPECT_EQ(A->Sch->ListF.FilBus(1)->A1.X, A->Sch->ListF.FilBus(1)->A2.X);
    A->TerminerMode(true);
    EXPECT_FALSE(A->GetSelOK());
}

// A copy of an empty rectangle empties the clipboard block; pasting it adds
// nothing but still takes its undo step.
TEST_F(Blocs, PartieVideEtCollerRien)
{
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    A->MenuCopierBlock();
    Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListS.Count(), 1);
    Tirer(*A, TPoint(12000, 9000), TPoint(14000, 10000));
    EXPECT_EQ(MDI.Panneaux[3], QStringLiteral("Ce bloc est vide"));
    EXPECT_TRUE(EtatEditeur.BlocPressePapier->IsVide());

    B->MenuCollerBlock();
    Survoler(*B, TPoint(6000, 6000));
    Clic(*B, TPoint(6000, 6000));
    EXPECT_EQ(MDI.LegendeAnnuler, QStringLiteral("Annuler: Coller la partie"));
    EXPECT_EQ(B->Sch->ListS.Count(), 0);
}

// "Copier Tout" of a saved document: the sheet's picture to the clipboard,
// and with "exp_emf" an SVG file beside the document; a never-saved
// document writes none.
TEST_F(Blocs, CopierToutEcritLeSvgDuDocument)
{
    Options.Export_FichierEMF = true;
    const QString doc = Chemin(QStringLiteral("plein.dv5"));
    EcrireDocument(doc, 1);
    auto c = Creer(3, doc);
    c->MenuCopierSchemaEntier();
    const QString svg = Chemin(QStringLiteral("plein.svg"));
    ASSERT_TRUE(QFileInfo::exists(svg));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(QSvgRenderer(SvgPressePapier()).isValid());
    EXPECT_FALSE(EtatEditeur.BlocPressePapier->IsVide());
    EXPECT_TRUE(EtatEditeur.BlocPressePapier->Proprietaire());

    // Key "W" on a new document: nothing on disk.
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"));
    const QStringList avant = QDir(Sortie.path()).entryList(QDir::Files);
    Survoler(*A, TPoint(4000, 4000));
    QTest::keyClick(Zone(*A), Qt::Key_W);
    EXPECT_EQ(EtatEditeur.BlocPressePapier->ListS.Count(), 1);
    EXPECT_EQ(QDir(Sortie.path()).entryList(QDir::Files), avant);
}

// The SVG file on a full disk: the message gives the reason, and the SVG of
// the previous copy stays whole.
TEST_F(Blocs, CopierToutSurUnDisquePleinGardeLAncienSvg)
{
    Options.Export_FichierEMF = true;
    const QString doc = Chemin(QStringLiteral("plein.dv5"));
    EcrireDocument(doc, 1);
    auto c = Creer(3, doc);
    const QString svg = Chemin(QStringLiteral("plein.svg"));
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg/>");
    }
    Messages.Messages.clear();
    {
        TTailleLimitee limite(16);
        ASSERT_TRUE(limite.Active());
        c->MenuCopierSchemaEntier();
    }
    ASSERT_EQ(Messages.Messages.size(), 1U);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(QStringLiteral("Fichier trop grand")))
        << Messages.Messages[0].Texte.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<svg/>"));
}

// Screenshots of the clipboard picture as PNG and SVG (written only with
// DRAVOLIN_CAPTURE).
TEST_F(Blocs, CaptureImagesPressePapier)
{
    if (qEnvironmentVariable("DRAVOLIN_CAPTURE").isEmpty())
        GTEST_SKIP();
    essai::RemplirFolio(*A->Sch, 0);
    A->MenuCopierBlock();
    Tirer(*A, TPoint(400, 400), TPoint(8000, 6000));
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    ImagePressePapier().save(dossier + QStringLiteral("/blocs_pressepapier.png"));
    QSvgRenderer r(SvgPressePapier());
    QImage i(ImagePressePapier().size(), QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    r.render(&p);
    p.end();
    i.save(dossier + QStringLiteral("/blocs_pressepapier_svg.png"));
}

// A block file holds the texts as a document's file does: a character the
// format reserves becomes a blank, one Windows-1252 lacks "?". The block save
// names each text in the document save's warning, every time a block is
// written; the window's own save still names them afterwards.
TEST_F(Blocs, EcrireNommeLesTextesQueLeFichierChange)
{
    essai::AjouterTexte(*A->Sch, 0, TPoint(3500, 3500), QStringLiteral("Vcc·5"));
    essai::AjouterLabel(*A->Sch, 0, TPoint(7000, 4000), QStringLiteral("SORTIE≈"));
    essai::AjouterSymbole(*A->Sch, 0, TPoint(4000, 4000), QStringLiteral("R1"))->Champ[2].Text = QStringLiteral(
        "10k\n5%");
    const QString attendu = QStringLiteral(
        "Le format du fichier réserve les caractères « ¤ » et « · » et les retours à la ligne: ils y "
        "sont remplacés par un blanc. Ces textes y sont enregistrés ainsi:\r« 10k↵5% » devient « 10k "
        "5% »\r« Vcc·5 » devient « Vcc 5 »\r\rLe fichier est écrit dans le jeu de caractères "
        "Windows-1252, qui n'a pas tous les caractères de ces textes. Ils y sont enregistrés "
        "ainsi:\r« SORTIE≈ » devient « SORTIE? »");
    const QString fichier = Chemin(QStringLiteral("partie.dvb"));
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        Messages.Messages.clear();
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, fichier); });
        // Written again: the file is replaced, after the question.
        if (fois == 1)
            Messages.Reponses.push_back(mrYes);
        A->BtnSB(703, true, mBlockEcrire);
        Tirer(*A, TPoint(3000, 3000), TPoint(8000, 5000));
        ASSERT_FALSE(Messages.Messages.empty());
        const TDemandeMessage& m = Messages.Messages.back();
        EXPECT_EQ(m.Kind, mtWarning);
        EXPECT_EQ(m.Texte, attendu);
        EXPECT_EQ(Messages.Messages.size(), fois == 0 ? 1U : 2U);
        A->TerminerMode(true);
    }
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.contains("Vcc 5\xB7")) << octets.toStdString();
    EXPECT_TRUE(octets.contains("10k 5%\xB7"));
    EXPECT_TRUE(octets.contains("SORTIE?\xB7"));

    Messages.Messages.clear();
    A->FichierSale();
    ASSERT_TRUE(A->SauverFichier(false, false));
    ASSERT_EQ(Messages.Messages.size(), 1U);
    EXPECT_EQ(Messages.Messages[0].Texte, attendu);
}

// A damaged block file ends the read with its error naming the file and
// the line; the read mode is not entered.
TEST_F(Blocs, LireUnBlocAbime)
{
    const QString abime = Chemin(QStringLiteral("abime.dvb"));
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<< Sch\xe9ma Dravolin [bloc]>>\r\n\xa4#PMilieu\xa4\r\nX\xb7"
                "abc\xb7\r\n\xa4#FIN\xa4\r\n");
    }
    TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, QStringLiteral("abime.dvb")); });
    B->siOpenPictureDialogBlock.DossierInitial = Sortie.path();
    try {
        B->Btn_BlockLire();
        ADD_FAILURE() << "no error";
    } catch (const EErreurFichier& e) {
        EXPECT_EQ(e.Fichier(), abime);
        EXPECT_EQ(e.Ligne(), 3);
    }
    EXPECT_EQ(B->GetMode(), mNul);
    EXPECT_TRUE(EtatEditeur.BlocTravail->IsVide());
}
