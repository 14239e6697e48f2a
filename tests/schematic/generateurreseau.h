#pragma once

// Small random documents for the differential tests of net tracing and of
// the rule check: a small grid, so that ends, pins, labels and junctions
// often meet; every kind of object the tracing and the check look at.

#include "reseauessai.h"

#include <random>

namespace reseau {

class TGenerateur
{
public:
    explicit TGenerateur(uint32_t AGraine) : FAlea(AGraine) {}

    int Entier(int AMin, int AMax) { return std::uniform_int_distribution<int>(AMin, AMax)(FAlea); }
    bool Chance(int APourcent) { return Entier(0, 99) < APourcent; }
    /// A point of a small grid, so that ends, pins and labels often meet.
    TPoint Point() { return TPoint(Entier(0, 6) * 100, Entier(0, 6) * 100); }
    QString Nom()
    {
        static const char16_t* noms[] = {u"", u"A", u"a", u"B", u"VCC", u"vcc", u"GND", u"D0", u"0"};
        return QString::fromUtf16(noms[Entier(0, 8)]);
    }

    /// A point of the document already used, or a new one.
    TPoint PointUtile(const TDoc& D)
    {
        if (D.S.ListF.Count() > 0 && Chance(60)) {
            const TFilBus* f = D.S.ListF.FilBus(Entier(0, D.S.ListF.Count() - 1));
            if (Chance(50))
                return Chance(50) ? f->A1 : f->A2;
            if (f->HoriVerti())
                return TPoint((f->A1.X + f->A2.X) / 200 * 100, (f->A1.Y + f->A2.Y) / 200 * 100);
        }
        return Point();
    }

    void Remplir(TDoc& D)
    {
        const int nbFolios = Entier(1, 2);
        const auto folio = [&] { return Entier(0, nbFolios - 1); };
        const int nbFils = Entier(0, 14);
        for (int i = 0; i < nbFils; ++i) {
            TPoint a = Chance(50) ? PointUtile(D) : Point();
            TPoint b = a;
            const int forme = Entier(0, 99);
            if (forme < 45)
                b.X = Entier(0, 6) * 100;
            else if (forme < 90)
                b.Y = Entier(0, 6) * 100;
            else if (forme < 96)
                b = Point();  // mostly oblique
            D.Fil(a, b, folio(), Chance(85) ? fil : bus);
        }
        for (int i = Entier(0, 5); i > 0; --i)
            D.Jonction(PointUtile(D), folio());
        for (int i = Entier(0, 5); i > 0; --i)
            D.Label(PointUtile(D), Nom(), folio());
        for (int i = Entier(0, 3); i > 0; --i) {
            const TPoint a = PointUtile(D);
            D.Entree(a, TPoint(a.X + 100, a.Y + 100), Nom(), folio());
        }
        for (int i = Entier(0, 6); i > 0; --i) {
            const int fo = folio();
            const int genre = Entier(0, 99);
            if (genre < 30) {
                const TSpecialDV sp = Chance(40) ? sBorne : (Chance(50) ? sSondeI : (Chance(50) ? sSondeU : sNone));
                TSymbole* s = D.Dipole(QStringLiteral("S%1").arg(i), PointUtile(D), PointUtile(D), fo, sp);
                if (Chance(30))
                    TDoc::Broche(s, QStringLiteral("3"), PointUtile(D));
            } else if (genre < 55) {
                D.Alim(Nom(), PointUtile(D), fo);
            } else if (genre < 65) {
                TSymbole* s = D.Symbole(Nom(), PointUtile(D), fo, Chance(50) ? sAlimCMOS : sAlimTTL);
                if (Chance(50))
                    TDoc::Broche(s, QStringLiteral("1"), PointUtile(D), TGenreBroche::alim);
            } else {
                // A part with a supply pin, shown or hidden.
                TSymbole* s = D.Symbole(QStringLiteral("U%1").arg(i), PointUtile(D), fo);
                TDoc::Broche(s, QStringLiteral("1"), PointUtile(D));
                TDoc::Broche(s, QStringLiteral("7"), PointUtile(D), TGenreBroche::alim);
                s->Divers.AfficherAlim = Chance(50);
            }
        }
    }

    /// Changes the symbols so that every rule of the check may fire: shared
    /// names, missing footprints, gates and odd gate indexes, pin kinds and
    /// numbers, hidden supply pins, CMOS supplies with odd values.
    void Diversifier(TDoc& D)
    {
        static const char16_t* noms[] = {u"R1", u"R2", u"U1", u"GND", u"", u"VCC"};
        D.S.ParamT.EmpCMS = Chance(30);
        for (int i = 0; i < D.S.ListS.Count(); ++i) {
            TSymbole* s = D.S.ListS.GetSymbole(i);
            if (Chance(40))
                s->Champ[1].Text = QString::fromUtf16(noms[Entier(0, 5)]);
            if (Chance(20))
                s->Champ[3].Text.clear();
            if (Chance(20))
                s->Champ[4].Text.clear();
            s->Champ[2].Visible = Chance(50);
            if (Chance(20))
                s->Champ[2].Text = Chance(50) ? QStringLiteral("4,5V") : QStringLiteral("5V");
            s->Divers.AfficherAlim = Chance(70);
            if (Chance(25)) {
                for (int k = Entier(1, 3); k > 0; --k)
                    s->LPo.Add(new TPorte());
                s->Divers.PorteActive = Entier(-1, 4);
            } else if (Chance(10))
                s->Divers.PorteActive = Entier(-2, 25);
            for (int k = 0; k < s->LBr.Count(); ++k) {
                TBroche* b = s->LBr.Broche(k);
                b->TypeF = TTypeBrocheF(Entier(0, 2));
                b->TypeE = TTypeBrocheE(Entier(0, 5));
                b->TypeT = TTypeBrocheT(Entier(0, 2));
                if (Chance(10))
                    b->Num = QStringLiteral("A");
            }
        }
    }

private:
    std::mt19937 FAlea;
};

}  // namespace reseau
