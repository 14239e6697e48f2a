// Pictures of an editor window for a person to look at: an A4 sheet at three
// zooms with the rulers in each unit, the page and printable-area frames,
// the grid and two cross markers. Written only when DRAVOLIN_CAPTURE names a
// folder (run under xvfb-run -a -s "-screen 0 1600x1000x24").

#include "childessai.h"

#include "foundation/ui/scrollboxpaint.h"

#include <QDir>
#include <QScrollBar>

namespace {

class CaptureVue : public ChildTest
{
};

TEST_F(CaptureVue, ZoomsEtUnites)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    Options.Regle = true;
    const QString doc = Chemin(QStringLiteral("a4.dv5"));
    EcrireDocument(doc, 1);
    auto c = Creer(3, doc);
    c->resize(1000, 700);
    c->ChangerAccro(1, false);
    QApplication::processEvents();
    const std::pair<TUnite, const char*> unites[] = {{uMm, "mm"}, {uCm, "cm"}, {uRe, "rep"}};
    for (double zoom : {0.2, 1.0, 8.0}) {
        c->ChangerZoom(zoom, false, false);
        c->SB->horizontalScrollBar()->setValue(0);
        c->SB->verticalScrollBar()->setValue(0);
        if (zoom == 1.0) {
            // Two markers crossing the sheet.
            c->BasculerCroix(300, 200);
            c->BasculerCroix(520, 410);
        }
        for (const auto& [unite, nom] : unites) {
            c->ChangerUnite(unite);
            c->SB->Invalider();
            QApplication::processEvents();
            const QString fichier = dossier + QStringLiteral("/vue_zoom%1_%2.png").arg(zoom).arg(QLatin1String(nom));
            ASSERT_TRUE(c->grab().save(fichier)) << fichier.toStdString();
        }
    }
}

}  // namespace
