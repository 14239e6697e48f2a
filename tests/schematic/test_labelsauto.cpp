// Automatic net labels.

#include "exportessai.h"

#include "schematic/labelsauto.h"
#include "support/enregistreurmessages.h"

using namespace exportessai;

namespace {

/// A placed label as the tests compare it: folio, position and text.
struct TPose
{
    int Folio;
    TPoint P;
    QString Texte;
    friend bool operator==(const TPose&, const TPose&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TPose& p)
    {
        return os << "F" << p.Folio << " (" << p.P.X << "," << p.P.Y << ") " << p.Texte.toStdString();
    }
};

class LabelsAuto : public ExportTest
{
protected:
    LabelsAuto()
    {
        InitSetFolio(0, Opt.SetFolio);
        Opt.Police = PoliceDefaut;
        Opt.Police.Nom = QStringLiteral("Courier New");
        Opt.Police.Haut = 250;
    }
    /// Runs the numbering and answers the labels it added.
    std::vector<TPose> Numeroter(TDoc& d)
    {
        const int avant = d.S.ListLa.Count();
        PlacerLabel(d.S, Opt, Contexte());
        std::vector<TPose> r;
        for (int i = avant; i < d.S.ListLa.Count(); ++i) {
            const TLabele* l = d.S.ListLa.Label(i);
            r.push_back({l->GetFolio(), l->Pos(), l->Text});
        }
        return r;
    }

    TOptionNum Opt;
    TEnregistreurMessages Messages;
};

TEST_F(LabelsAuto, ReseauxSansNomNumerotesDansLOrdreDesReseaux)
{
    // Nets already named (a label, a terminal's internal name, a supply)
    // receive nothing and use no number; the others N1, N2... in net order,
    // a label in the middle of each wire, in the new labels' font.
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    d.Label(TPoint(0, 0), QStringLiteral("A"));
    d.Fil(TPoint(0, 1000), TPoint(2000, 1000));
    d.Fil(TPoint(0, 2000), TPoint(1000, 2000));
    Dipole(d, QStringLiteral("X1"), QString(), TPoint(1000, 2000), TPoint(1000, 2500), 0, sBorne);
    d.Fil(TPoint(0, 3000), TPoint(0, 5000));
    d.Fil(TPoint(0, 6000), TPoint(1000, 6000));
    Alim(d, QStringLiteral("VCC"), QString(), TPoint(1000, 6000));
    d.Fil(TPoint(5000, 0), TPoint(5000, 400));
    d.Fil(TPoint(5000, 400), TPoint(6000, 400));
    EXPECT_EQ(Numeroter(d), (std::vector<TPose>{{0, TPoint(1000, 1000), QStringLiteral("N1")},
                                                {0, TPoint(0, 4000), QStringLiteral("N2")},
                                                {0, TPoint(5000, 200), QStringLiteral("N3")},
                                                {0, TPoint(5500, 400), QStringLiteral("N3")}}));
    const TLabele* l = d.S.ListLa.Label(1);
    EXPECT_EQ(l->Police, Opt.Police);
    EXPECT_EQ(l->Tipe, la_sim);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(LabelsAuto, NomDejaPrisSauteAuNumeroSuivant)
{
    // A generated name that another net carries (here on a sheet that is not
    // numbered, in another case) would join the two nets: the next number is
    // taken.
    for (const bool lettreN : {true, false}) {
        TDoc d;
        d.Fil(TPoint(0, 0), TPoint(1000, 0));
        d.Fil(TPoint(0, 1000), TPoint(1000, 1000));
        d.Fil(TPoint(0, 0), TPoint(1000, 0), 1);
        d.Label(TPoint(0, 0), lettreN ? QStringLiteral("n2") : QStringLiteral("2"), 1);
        Opt.LabelN = lettreN;
        Opt.NbInitial = 1;
        const QString p = lettreN ? QStringLiteral("N") : QString();
        EXPECT_EQ(Numeroter(d), (std::vector<TPose>{{0, TPoint(500, 0), p + u'1'}, {0, TPoint(500, 1000), p + u'3'}}));
    }
}

TEST_F(LabelsAuto, AuxExtremites)
{
    // Two wires meeting end to end: their common end gets one label.
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    d.Fil(TPoint(1000, 0), TPoint(1000, 1000));
    Opt.MilieuFil = false;
    Opt.NbInitial = 7;
    EXPECT_EQ(Numeroter(d), (std::vector<TPose>{{0, TPoint(0, 0), QStringLiteral("N7")},
                                                {0, TPoint(1000, 0), QStringLiteral("N7")},
                                                {0, TPoint(1000, 1000), QStringLiteral("N7")}}));
}

TEST_F(LabelsAuto, FilsCourtsIgnores)
{
    // Limit 20 mm: a 10 mm and a 30 mm wire give labels at both ends of the
    // long one only; wires of 20 mm or less give one label at the first end
    // of the first wire.
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    d.Fil(TPoint(1000, 0), TPoint(4000, 0));
    d.Fil(TPoint(0, 5000), TPoint(2000, 5000));
    d.Fil(TPoint(2000, 5000), TPoint(2000, 6000));
    Opt.MilieuFil = false;
    Opt.FilCourt.Ignorer = true;
    Opt.FilCourt.Longueur = 2000;
    EXPECT_EQ(Numeroter(d), (std::vector<TPose>{{0, TPoint(1000, 0), QStringLiteral("N1")},
                                                {0, TPoint(4000, 0), QStringLiteral("N1")},
                                                {0, TPoint(0, 5000), QStringLiteral("N2")}}));
}

TEST_F(LabelsAuto, MilieuHorizontauxSeulement)
{
    // A net of vertical wires uses a number and gets no label.
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(0, 1000));
    d.Fil(TPoint(1000, 0), TPoint(2000, 0));
    d.Fil(TPoint(3000, 0), TPoint(4000, 1000));
    Opt.FilV = false;
    EXPECT_EQ(Numeroter(d), (std::vector<TPose>{{0, TPoint(1500, 0), QStringLiteral("N2")}}));
}

TEST_F(LabelsAuto, CroisementSansJonction)
{
    // Two wires crossing without a junction are two nets whose middle is the
    // crossing: no label there. With a junction they are one net and the
    // point gets one label.
    for (const bool jonction : {false, true}) {
        TDoc d;
        d.Fil(TPoint(0, 0), TPoint(2000, 0));
        d.Fil(TPoint(1000, -1000), TPoint(1000, 1000));
        if (jonction)
            d.Jonction(TPoint(1000, 0));
        const std::vector<TPose> poses = Numeroter(d);
        if (jonction)
            EXPECT_EQ(poses, (std::vector<TPose>{{0, TPoint(1000, 0), QStringLiteral("N1")}}));
        else
            EXPECT_TRUE(poses.empty());
    }
}

TEST_F(LabelsAuto, SansLiaison)
{
    TDoc d;
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
    d.Bus(TPoint(0, 1000), TPoint(5000, 1000));
    d.Fil(TPoint(0, 2000), TPoint(0, 2000));
    EXPECT_TRUE(Numeroter(d).empty());
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, QStringLiteral("Aucune liaison dans ce schéma"));
    EXPECT_EQ(Messages.Messages[0].Kind, mtWarning);
    EXPECT_EQ(d.S.ListF.Count(), 2) << "the document keeps its segments";
}

}  // namespace
