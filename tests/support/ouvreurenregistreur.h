/*
 * Each URL or program start the program hands to the desktop is appended, in call order, to Urls
 * or Demarrages and answered with Reussite as it reads at that call, so a test can set Reussite to
 * false to make later hand-overs fail.
 */
#pragma once

#include "foundation/fichiers.h"

#include <vector>

/// Records what would have been handed to the desktop while it lives, and
/// starts nothing; every hand-over answers Reussite.
class TOuvreurEnregistreur
{
public:
    // One start as asked: the program and its arguments; the call's third string is not kept.
    struct Demarrage
    {
        QString Programme;
        QStringList Arguments;
    };

    TOuvreurEnregistreur() = default;
    TOuvreurEnregistreur(const TOuvreurEnregistreur&) = delete;
    TOuvreurEnregistreur& operator=(const TOuvreurEnregistreur&) = delete;

    std::vector<QUrl> Urls;
    std::vector<Demarrage> Demarrages;
    bool Reussite = true;

private:
    TGardeService<bool(const QUrl&)> FUrls{ServiceOuvrirUrl(), [this](const QUrl& url) {
                                               Urls.push_back(url);
                                               return Reussite;
                                           }};
    // The third string is dropped, so two starts that differ only there record alike.
    TGardeService<bool(const QString&, const QStringList&, const QString&)> FDemarrages{
        ServiceDemarrerProgramme(), [this](const QString& programme, const QStringList& arguments, const QString&) {
            Demarrages.push_back({programme, arguments});
            return Reussite;
        }};
};
