// A command-line companion of the benchmarks, for measuring what a user meets
// in a fresh process and for comparing the results of two builds file by
// file:
//
//   dravolin_lot generer N fichier.dv5     an RC ladder of N parts
//   dravolin_lot xschem N fichier.sch      the same ladder for xschem
//   dravolin_lot lire fichier.dv5          load only
//   dravolin_lot tout fichier.dv5 [dossier]
//        load, rule check, tracing and the SPICE netlist, each timed; with a
//        folder, also writes there the rule-check journal (verification.txt),
//        every net with its pins (reseaux.txt), the SPICE netlist
//        (echelle.cir) and the transfer file (echelle.tra)
//
// Each phase prints "<phase> <milliseconds> ms"; the last line gives the
// process's peak memory ("pic <kB> kB").

#include "contextebanc.h"
#include "generateurschema.h"
#include "statutprocessus.h"

#include "foundation/journal.h"
#include "schematic/broche.h"
#include "schematic/connexion.h"
#include "schematic/netlistspice.h"
#include "schematic/schema.h"
#include "schematic/transfert.h"
#include "schematic/vre.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using THorloge = std::chrono::steady_clock;

template <class F>
auto Chrono(const char* phase, F f)
{
    const auto t0 = THorloge::now();
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        std::printf("%s %.1f ms\n", phase, std::chrono::duration<double, std::milli>(THorloge::now() - t0).count());
    } else {
        auto r = f();
        std::printf("%s %.1f ms\n", phase, std::chrono::duration<double, std::milli>(THorloge::now() - t0).count());
        return r;
    }
}

void Ecrire(const QString& fichier, const QString& texte)
{
    QFile f(fichier);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texte.toUtf8());
}

/// The ladder in xschem's format: the same stages, with the resistor, the
/// capacitor and the ground of its device library, nodes joined by label.
void EcrireXschem(int nbParts, const char* fichier)
{
    std::FILE* f = std::fopen(fichier, "w");
    if (!f)
        return;
    std::fprintf(f, "v {xschem version=2.8.1 file_version=1.1}\nG {}\nV {}\nS {}\nE {}\n");
    const int etages = nbParts / 2;
    for (int k = 0; k < etages; ++k) {
        const int x = (k % 100) * 200;
        const int y = (k / 100) * 300;
        // res.sym and capa.sym: pins 30 above and below the origin.
        std::fprintf(f, "C {res.sym} %d %d 0 0 {name=R%d value=1k}\n", x, y, k + 1);
        std::fprintf(f, "C {lab_pin.sym} %d %d 0 0 {name=l%da lab=N%d}\n", x, y - 30, k + 1, k);
        std::fprintf(f, "C {lab_pin.sym} %d %d 0 0 {name=l%db lab=N%d}\n", x, y + 30, k + 1, k + 1);
        std::fprintf(f, "C {capa.sym} %d %d 0 0 {name=C%d value=100n}\n", x + 100, y + 100, k + 1);
        std::fprintf(f, "C {lab_pin.sym} %d %d 0 0 {name=l%dc lab=N%d}\n", x + 100, y + 70, k + 1, k + 1);
        std::fprintf(f, "C {gnd.sym} %d %d 0 0 {name=l%dd lab=0}\n", x + 100, y + 130, k + 1);
    }
    std::fclose(f);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: dravolin_lot generer|xschem N fichier | lire|tout fichier [dossier]\n");
        return 2;
    }
    const std::string commande = argv[1];
    if (commande == "generer" && argc >= 4) {
        const auto s = GenererEchelleRC(std::atoi(argv[2]));
        s->FileName = QString::fromLocal8Bit(argv[3]);
        s->EcrireFichier();
        return 0;
    }
    if (commande == "xschem" && argc >= 4) {
        EcrireXschem(std::atoi(argv[2]), argv[3]);
        return 0;
    }
    if (commande != "lire" && commande != "tout")
        return 2;
    // The journal's computing time would differ from run to run.
    ServiceDureeDuCalcul().Installer([](const QDateTime&) { return QStringLiteral("Durée du calcul: -"); });
    const QString dossier = argc >= 4 ? QString::fromLocal8Bit(argv[3]) + u'/' : QString();
    TSchema s;
    s.FileName = QString::fromLocal8Bit(argv[2]);
    Chrono("lecture", [&] { s.LireFichier(false); });
    if (commande == "tout") {
        TContexteBanc banc;
        TListObjet messages;
        Chrono("verification", [&] { LancerVRE(s, messages, banc.Contexte()); });
        if (!dossier.isEmpty()) {
            QString t;
            for (int i = 0; i < messages.Count(); ++i) {
                const auto* m = messages.Objet<TVRE>(i);
                t += QStringLiteral("%1 %2 %3 %4,%5 %6 | %7\n")
                         .arg(m->Index)
                         .arg(int(m->Tipe))
                         .arg(m->Folio)
                         .arg(m->Pos.X)
                         .arg(m->Pos.Y)
                         .arg(m->Msg(), m->InfoJournal);
            }
            t += banc.Page.HTML.join(u'\n');
            Ecrire(dossier + QStringLiteral("verification.txt"), t);
        }
        messages.FreeObjetPointe();
        QString reseaux;
        Chrono("traçage", [&] {
            TListRech rech;
            rech.Init(s.ListS, s.ListF, s.ListJ, s.ListLa, s.ListE, TModeVRE::Transfert);
            TListBro broches;
            rech.PourChaqueReseau([&](int numero, TListRech& net) {
                broches.Clear();
                net.BrocheDuReseau(broches);
                if (dossier.isEmpty())
                    return;
                reseaux += QStringLiteral("%1 %2 %3:").arg(numero).arg(net.LabelDuReseau()).arg(net.Count());
                for (int i = 0; i < broches.Count(); ++i) {
                    const TBroche* b = broches.Broche(i);
                    reseaux += QStringLiteral(" %1@%2,%3").arg(b->Num).arg(b->Pos.X).arg(b->Pos.Y);
                }
                reseaux += u'\n';
            });
            broches.Clear();
        });
        if (!dossier.isEmpty())
            Ecrire(dossier + QStringLiteral("reseaux.txt"), reseaux);
        const QString cir = dossier.isEmpty() ? QStringLiteral("/dev/null") : dossier + QStringLiteral("echelle.cir");
        banc.Page.EffacerTout();
        if (dossier.isEmpty()) {
            QFile nul(QStringLiteral("/dev/null"));
            nul.open(QIODevice::WriteOnly);
            Chrono("spice", [&] { return CreerFichierCIR(s, cir, nul, false, banc.Contexte()); });
        } else {
            Chrono("spice", [&] { return CreerFichierCIR(s, cir, false, banc.Contexte()); });
            banc.Page.EffacerTout();
            CreerFichierTRA(s, dossier + QStringLiteral("echelle.tra"), banc.Contexte());
        }
    }
    std::printf("pic %lld kB\n", StatutKo("VmHWM"));
    return 0;
}
