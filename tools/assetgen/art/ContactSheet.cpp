/*
 * Reads back the PNG files already written under outDir and lays them out ten to a row on one
 * sheet, so the pictures must be on disk before this runs. The list supplies the order, the paths
 * and the nominal sizes, while the pixels come from the files. A file that cannot be read leaves
 * its checkered cell empty above its label and does not fail the call: the result depends on
 * writing the sheet alone.
 */
#include "art/ContactSheet.h"

#include "art/ArtCanvas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace art {

bool writeContactSheet(const Pictures& pictures, const std::string& outDir,
                       const std::string& sheetPath) {
    const int cellW = 220, cellH = 200, picH = 170, columns = 10;
    // Rounds up so that a part-filled last row gets its full height: 23 pictures give (23 + 9) /
    // 10 = 3 rows.
    int rows = int((pictures.size() + columns - 1) / columns);
    int width = cellW * columns, height = std::max(1, rows * cellH);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    // A checker shows where pictures are transparent.
    for (int y = 0; y < height; y += 10) {
        for (int x = 0; x < width; x += 10) {
            setColour(cr, ((x + y) / 10) % 2 ? hex(0x55556a) : hex(0x4a4a5c));
            cairo_rectangle(cr, x, y, 10, 10);
            cairo_fill(cr);
        }
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        double x0 = double(i % columns) * cellW, y0 = double(i / columns) * cellH;
        std::string file = (std::filesystem::path(outDir) / p.path).string();
        cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            // The 1.0 keeps small pictures at their own size. A 644x497 picture gets min(1,
            // 210/644, 164/497) = 0.326 and is shown at about 210x162.
            double k = std::min({1.0, (cellW - 10.0) / p.width, double(picH - 6) / p.height});
            double w = p.width * k, h = p.height * k;
            cairo_save(cr);
            // Moving before scaling keeps these offsets in sheet pixels.
            cairo_translate(cr, x0 + (cellW - w) / 2, y0 + 3 + (picH - 6 - h) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        char label[160];
        std::snprintf(label, sizeof label, "%s  %dx%d", p.path.c_str(), p.width, p.height);
        setColour(cr, hex(0x1c1c28, 0.85));
        cairo_rectangle(cr, x0, y0 + picH, cellW, cellH - picH);
        cairo_fill(cr);
        TextStyle st;
        st.font = {"DejaVu Sans", false, false, 10};
        st.font.size = std::min(10.0, fitFontSize(cr, st.font, label, cellW - 8, 14));
        drawTextCentred(cr, label, x0 + cellW / 2, y0 + picH + (cellH - picH) / 2.0, st);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, sheetPath.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "generateArt: contact sheet %s failed: %s\n", sheetPath.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace art
