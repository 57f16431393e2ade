// The desktop's icons: the game's own icon picture at the hicolor theme's sizes, and as SVG; and
// the browser's: the picture at the sizes a web app's manifest names, and full-bleed squares
// for the masks phones cut icons with.
#include "Generators.h"

#include "art/Picture.h"

#include <cairo-svg.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Has to equal the path set by art::addMenuPictures exactly; if no entry matches, generateIcons
// stops with 1 before making anything.
constexpr const char* kIconPicture = "icon/gloamdeck.png";
constexpr int kPngSizes[] = {48, 64, 128, 256};

// Takes over both cr and s and releases them on success and failure alike, so callers must not use
// them afterwards. The first error is kept and reported.
bool finish(cairo_surface_t* s, cairo_t* cr, const fs::path& file, bool png) {
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (png && status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png(s, file.c_str());
    }
    // An SVG surface completes its output when finished, so the surface's status is read only
    // after this call.
    cairo_surface_finish(s);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_status(s);
    }
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: %s failed: %s\n", file.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

// The picture is drawn for its own size; smaller icons scale the whole drawing down.
void drawScaled(const art::Picture& icon, cairo_t* cr, int size) {
    // Each axis is scaled on its own to fill the square: a 256 pixel picture at size 48 gets
    // 0.1875.
    cairo_scale(cr, double(size) / icon.width, double(size) / icon.height);
    icon.draw(cr, icon.width, icon.height);
}

const art::Picture* findIcon(art::Pictures& pictures) {
    art::addMenuPictures(pictures);
    for (const art::Picture& p : pictures) {
        if (p.path == kIconPicture) {
            return &p;
        }
    }
    std::fprintf(stderr, "assetgen: no %s to make the icons from\n", kIconPicture);
    return nullptr;
}

bool writePng(const fs::path& file, int size, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    return finish(s, cr, file, true);
}

} // namespace

int generateWebIcons(const std::string& dir) {
    art::Pictures pictures;
    const art::Picture* icon = findIcon(pictures);
    if (!icon) {
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (int size : {192, 512}) {
        failures += writePng(fs::path(dir) / ("icon-" + std::to_string(size) + ".png"), size,
                             [&](cairo_t* cr) { drawScaled(*icon, cr, size); })
                        ? 0
                        : 1;
    }
    // A maskable icon keeps what matters inside the middle circle of 80 % the phone may cut
    // it to; a touch icon is rounded by the phone itself. Both are sky to the edges.
    const struct {
        const char* name;
        int size;
        double contentScale;
    } fullBleed[] = {{"icon-maskable-512.png", 512, 0.72}, {"apple-touch-icon.png", 180, 0.9}};
    for (const auto& square : fullBleed) {
        failures +=
            writePng(fs::path(dir) / square.name, square.size,
                     [&](cairo_t* cr) {
                         cairo_scale(cr, square.size / double(icon->width),
                                     square.size / double(icon->height));
                         art::drawAppIconScene(cr, icon->width, icon->height, square.contentScale);
                     })
                ? 0
                : 1;
    }
    return failures;
}

int generateIcons(const std::string& themeDir) {
    art::Pictures pictures;
    const art::Picture* icon = findIcon(pictures);
    if (!icon) {
        return 1;
    }
    int failures = 0;
    auto directory = [&](const std::string& size) {
        fs::path dir = fs::path(themeDir) / "hicolor" / size / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.c_str(),
                         ec.message().c_str());
            ++failures;
        }
        return dir;
    };
    for (int size : kPngSizes) {
        fs::path file =
            directory(std::to_string(size) + "x" + std::to_string(size)) / "gloamdeck.png";
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        drawScaled(*icon, cr, size);
        failures += finish(s, cr, file, true) ? 0 : 1;
    }
    fs::path svg = directory("scalable") / "gloamdeck.svg";
    cairo_surface_t* s = cairo_svg_surface_create(svg.c_str(), icon->width, icon->height);
    cairo_t* cr = cairo_create(s);
    icon->draw(cr, icon->width, icon->height);
    failures += finish(s, cr, svg, false) ? 0 : 1;
    return failures;
}
