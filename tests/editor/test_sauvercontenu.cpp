// What a save changes of the document: the wires and buses without length it
// takes out (the window lets go of them first, on every route that writes the
// document), and the texts the file cannot hold as they are, which the save's
// warning names.

#include "childessai.h"

#include "model/texte.h"
#include "model/zonetexte.h"
#include "schematic/schemaessai.h"
#include "schematic/symbole.h"

#include "foundation_ui/executeurscripte.h"

#include <QFile>
#include <functional>

namespace {

using namespace souris;

// The net of the tests, on sheet 0 of a generated document, away from its
// rows of symbols: W1 and W2 meet at Noeud, where a file may also hold a wire
// without length.
const TPoint SurW1(10000, 8000);
const TPoint Noeud(12000, 8000);
const TPoint BoutW2(12000, 10000);

class SauverContenu : public ChildTest
{
protected:
    /// The generated document with the net written to AChemin, with a wire
    /// without length at Noeud when AFilNul: a document's reader keeps such a
    /// line as it is.
    static void EcrireDocumentReseau(const QString& AChemin, bool AFilNul)
    {
        auto s = GenererSchemaFeuillesA4(2, 2, 3);
        essai::AjouterFil(*s, 0, TPoint(8000, 8000), Noeud);
        essai::AjouterFil(*s, 0, Noeud, BoutW2);
        if (AFilNul)
            essai::AjouterFil(*s, 0, Noeud, Noeud);
        s->FileName = AChemin;
        s->EcrireFichier();
    }

    /// "X" with the cursor on W1: its net highlighted.
    static void Surligner(TChild& c)
    {
        Survoler(c, SurW1);
        QTest::keyClick(c.SB, 'x');
    }
    static void Peindre(TChild& c)
    {
        c.SB->Invalider();
        QApplication::processEvents();
    }
    int FilsNuls() const
    {
        int n = 0;
        for (int i = 0; i < C->Sch->ListF.Count(); ++i)
            if (const TFilBus* f = C->Sch->ListF.FilBus(i); f->A1 == f->A2)
                ++n;
        return n;
    }
    /// Every wire the window points at is one of the document's.
    void RienHorsDuDocument()
    {
        const TListFBu& fils = C->Sch->ListF;
        TEssaiChild e(*C);
        for (const TListObjet* l :
             {static_cast<const TListObjet*>(&C->LFilBrille), static_cast<const TListObjet*>(&e.LFil())})
            for (const TAncetre* o : *l)
                EXPECT_TRUE(fils.IsDansListe(o));
        EXPECT_TRUE(!e.F1_mem() || fils.IsDansListe(e.F1_mem()));
    }

    std::unique_ptr<TChild> C;
    std::unique_ptr<TChild> Autre;
};

// The save takes the wires without length out of the document; the window
// lets go of them first, whatever holds them (the highlight, the move tool's
// pick, a block carried when the save came), on every route that writes the
// document. The repaint and a new highlight then read nothing freed, and the
// other document's window keeps its own highlight.
TEST_F(SauverContenu, FilSansLongueurOublieParLaFenetreAvantDEtreLibere)
{
    struct TCas
    {
        const char* Nom;
        /// The document file holds the wire without length.
        bool FilNulLu;
        /// What the user did after the highlight, before the save.
        std::function<void(TChild&)> Avant;
        std::function<bool(TChild&, const QString& ADossier)> Ecrire;
    };
    const auto sauver = [](TChild& c, const QString&) { return c.MenuFichierSauver(true); };
    const TCas cas[] = {
        {"sauvé", true, {}, sauver},
        {"sauvé sous un autre nom",
         true,
         {},
         [](TChild& c, const QString& ADossier) {
             TExecuteurScripte executeur(
                 [&](QDialog& d) { ChoisirFichier(d, ADossier + QStringLiteral("/autre.dv5")); });
             return c.MenuFichierSauverSous();
         }},
        {"copie du jour",
         true,
         {},
         [](TChild& c, const QString&) {
             c.SauverFichierBakJour();
             return true;
         }},
        {"bout de W2 tiré sur l'autre, le fil resté choisi", false,
         [](TChild& c) {
             c.BtnSB(600, true, mDeplacer);
             Tirer(c, BoutW2, Noeud);
         },
         sauver},
        {"bloc du réseau porté quand la sauvegarde vient", true,
         [](TChild& c) {
             c.BtnSB(701, true, mBlockDeplacer);
             Tirer(c, TPoint(7000, 7000), TPoint(13000, 11000));
             ASSERT_TRUE(c.GetSelOK());
             Survoler(c, TPoint(7000, 9000));
         },
         sauver},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        QTemporaryDir dossier(Chemin(QStringLiteral("XXXXXX")));
        const QString doc = dossier.path() + QStringLiteral("/plan.dv5");
        const QString voisin = dossier.path() + QStringLiteral("/voisin.dv5");
        EcrireDocumentReseau(doc, k.FilNulLu);
        EcrireDocumentReseau(voisin, true);
        Autre = Creer(3, voisin);
        C = Creer(3, doc);
        for (TChild* c : {C.get(), Autre.get()}) {
            c->ChangerZoom(1, false, false);
            Surligner(*c);
        }
        ASSERT_EQ(Autre->LFilBrille.Count(), 3);
        const int surlignes = C->LFilBrille.Count();
        ASSERT_EQ(surlignes, k.FilNulLu ? 3 : 2);
        if (k.Avant)
            k.Avant(*C);
        ASSERT_EQ(FilsNuls(), 1);
        C->FichierSale();

        ASSERT_TRUE(k.Ecrire(*C, dossier.path()));
        EXPECT_EQ(FilsNuls(), 0);
        RienHorsDuDocument();
        EXPECT_EQ(C->LFilBrille.Count(), surlignes - 1);
        Peindre(*C);
        Surligner(*C);
        EXPECT_EQ(C->LFilBrille.Count(), surlignes - 1);
        RienHorsDuDocument();
        Peindre(*C);
        EXPECT_EQ(Autre->LFilBrille.Count(), 3);
        C.reset();
        Autre.reset();
    }
}

// The file format keeps "¤", "·", the carriage return and the line feed for
// itself: a text, a symbol's field, a line of a text zone or a sheet name
// holding one is saved with a blank in its place, and the save's warning names
// it beside the texts Windows-1252 cannot hold, each text once, and once per
// window.
TEST_F(SauverContenu, CaracteresReservesNommesParLAvertissement)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    EcrireDocumentReseau(doc, false);
    C = Creer(3, doc);
    TSchema& s = *C->Sch;
    s.ListFo.Folio(0)->Nom = QStringLiteral("Feuille·1");
    essai::AjouterTexte(s, 0, TPoint(9000, 11000), QStringLiteral("Vcc¤5"));
    auto* z = new TZoneTexte(0);
    z->Line = {QStringLiteral("ligne\run")};
    s.ListZt.Add(z);
    s.ListS.GetSymbole(0)->Champ[2].Text = QStringLiteral("10k\n5%");
    essai::AjouterLabel(s, 0, SurW1, QStringLiteral("ENTREE·Ω"));
    essai::AjouterTexte(s, 0, TPoint(9000, 12000), QStringLiteral("≈ 5 V"));
    C->FichierSale();
    Messages.Messages.clear();

    ASSERT_TRUE(C->MenuFichierSauver(false));
    ASSERT_EQ(Messages.Messages.size(), 1U);
    const TDemandeMessage m = Messages.Messages[0];
    EXPECT_EQ(m.Kind, mtWarning);
    for (const QString& ligne :
         {QStringLiteral("« Feuille·1 » devient « Feuille 1 »"), QStringLiteral("« Vcc¤5 » devient « Vcc 5 »"),
          QStringLiteral("« ligne↵un » devient « ligne un »"), QStringLiteral("« 10k↵5% » devient « 10k 5% »"),
          QStringLiteral("« ENTREE·Ω » devient « ENTREE ? »"), QStringLiteral("« ≈ 5 V » devient « ? 5 V »")})
        EXPECT_EQ(m.Texte.count(ligne), 1) << ligne.toStdString() << "\n" << m.Texte.toStdString();
    // A text changed for both reasons is named once.
    EXPECT_FALSE(m.Texte.contains(QStringLiteral("« ENTREE Ω »"))) << m.Texte.toStdString();
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.contains("Feuille 1\xB7"));
    EXPECT_TRUE(octets.contains("ligne un\xB7"));

    // Saved again: nothing new to tell.
    Messages.Messages.clear();
    C->FichierSale();
    ASSERT_TRUE(C->MenuFichierSauver(false));
    EXPECT_TRUE(Messages.Messages.empty());
}

}  // namespace
