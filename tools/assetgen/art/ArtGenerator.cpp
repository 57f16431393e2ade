/*
 * Collects picture descriptions from the art modules, renders them to PNG files under an output
 * directory with a small pool of threads, and can then write a contact sheet. The workers share
 * the finished picture list, which does not change once they start, and take their jobs through an
 * atomic counter. Failures are counted rather than ending the run, and that count is the return
 * value.
 */
#include "Generators.h"

#include "art/ContactSheet.h"
#include "art/Picture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

bool renderPicture(const art::Picture& p, const std::string& outDir) {
    namespace fs = std::filesystem;
    fs::path file = fs::path(outDir) / p.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "generateArt: cannot create %s: %s\n", file.parent_path().c_str(),
                     ec.message().c_str());
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(
        p.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(s);
    p.draw(cr, p.width, p.height);
    // The status is read before cairo_destroy releases the context. A cairo error sticks to its
    // context, so one check here covers the whole drawing.
    cairo_status_t drawStatus = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_status_t writeStatus = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (drawStatus != CAIRO_STATUS_SUCCESS || writeStatus != CAIRO_STATUS_SUCCESS) {
        std::fprintf(
            stderr, "generateArt: %s failed: %s\n", p.path.c_str(),
            cairo_status_to_string(drawStatus != CAIRO_STATUS_SUCCESS ? drawStatus : writeStatus));
        return false;
    }
    return true;
}

} // namespace

int generateArt(const std::string& outDir, const std::string& sheetPath) {
    art::Pictures pictures;
    art::addCardPictures(pictures);
    art::addObstaclePictures(pictures);
    art::addEffectPictures(pictures);
    art::addSceneryPictures(pictures);
    art::addTableUiPictures(pictures);
    art::addDialogPictures(pictures);
    art::addMenuPictures(pictures);
    art::addFocusPictures(pictures);
    art::addCoinPackPictures(pictures);
    art::addResultPictures(pictures);
    art::addHowToPlayPictures(pictures);

    // Every picture is independent; the big backgrounds dominate, so hand them out first.
    std::vector<size_t> order(pictures.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorts indices by area, largest first; pictures of equal area keep the order in which they
    // were added.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pictures[a].width * pictures[a].height > pictures[b].width * pictures[b].height;
    });
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    // hardware_concurrency may return 0 when the number is unknown, which the clamp turns into one
    // worker.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // next++ gives a worker an index that no other one gets, and a worker ends once its
            // index is past the last picture.
            for (size_t i; (i = next++) < order.size();) {
                if (!renderPicture(pictures[order[i]], outDir)) {
                    ++failures;
                }
            }
        });
    }
    for (auto& t : pool) {
        t.join();
    }

    if (!sheetPath.empty() && !art::writeContactSheet(pictures, outDir, sheetPath)) {
        ++failures;
    }
    return failures;
}
