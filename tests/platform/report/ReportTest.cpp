/*
 * Builds QuickReport-style reports from bands and printable items, prepares them into pages and
 * checks the output three ways. DumpText gives a text dump with one "item | item" line per printed
 * row, RenderPage gives pixel buffers, and SavePdf gives files inspected with the poppler
 * command-line tools. The Listing fixture builds a grouped three-page listing that several tests
 * share, while other tests build small reports inline. Every component is created with a
 * TComponent as owner and placed on a band through Place, with geometry in design pixels. Prepared
 * output is in points at 0.75 pt per design pixel, and margins are in millimetres.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <fstream>
#include <memory>
#include <sstream>

#include "ReportTestData.h"
#include "platform/core/SysUtils.h"
#include "platform/report/PangoText.h"
#include "platform/report/QuickRpt.h"
#include "platform/report/Render.h"
#include "platform/report/ReportUi.h"

using namespace tv::report;
using tv::report::test::ListRows;

namespace {

// Runs a shell command and returns everything it wrote to standard output, or an empty string when
// popen fails. Standard error is not captured.
std::string Shell(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

// Each expected piece appears after the previous one.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  // Each search starts just past the end of the previous match, so two pieces cannot match the
  // same text. For "ab" and then "b" in "ab", the second search starts at 2 and fails.
  size_t pos = 0;
  for (const auto& p : pieces) {
    size_t at = text.find(p, pos);
    // ASSERT in a void helper returns only from the helper. The calling test continues, but the
    // failure is still recorded.
    ASSERT_NE(at, std::string::npos) << "missing or out of order: \"" << p << "\" in\n" << text;
    pos = at + p.size();
  }
}

// Splits a DumpText string into page bodies, one for each "--- page " marker line. The marker line
// is dropped and any text before the first marker is ignored. Each body keeps a trailing newline
// on every line, which the ends_with check in the listing test relies on.
std::vector<std::string> Pages(const std::string& dump) {
  std::vector<std::string> pages;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("--- page ", 0) == 0) pages.emplace_back();
    else if (!pages.empty()) pages.back() += line + "\n";
  }
  return pages;
}

template <class T>
T* Place(TComponent* owner, TQRCustomBand* band, int left, int top, int width = 65) {
  // Left, Top and Width are design pixels. The default width of 65 is used where a test does not
  // care about the width.
  auto* e = new T(owner);
  e->Parent = band;
  e->Left = left;
  e->Top = top;
  e->Width = width;
  return e;
}

TQRLabel* Label(TComponent* owner, TQRCustomBand* band, const char* caption, int left, int top) {
  auto* l = Place<TQRLabel>(owner, band, left, top);
  l->Caption = caption;
  return l;
}

TQRBand* Band(TComponent* owner, TQuickRep* rep, TQRBandType type, int height) {
  auto* b = new TQRBand(owner);
  b->Parent = rep;
  b->BandType = type;
  b->Height = height;
  return b;
}

// The listing the tests share: 100 journal lines in four accounts, grouped by account.
struct Listing {
  TComponent form{nullptr};
  // The three column names are the fields that the data-aware items and the group expression refer
  // to by name.
  ListRows rows{{"cuenta", "detalle", "debito"}};
  // Owned through `form`, so the report and every band created below share the struct's lifetime.
  TQuickRep* rep = new TQuickRep(&form);
  TQRBand* detail = nullptr;
  TQRDBText* amount = nullptr;
  // Counts the detail band's BeforePrint calls, so a test can tell whether the bands were run
  // again or the pages already prepared were reused.
  int detailPrints = 0;

  Listing() {
    const char* accounts[] = {"1105", "1110", "2205", "2408"};
    // k / 25 gives accounts 1105 for rows 1–25, 1110 for 26–50, 2205 for 51–75 and 2408 for
    // 76–100, so the rows arrive already sorted by the grouping field.
    for (int k = 0; k < 100; ++k)
      rows.AddRow({ListRows::Text(accounts[k / 25]), ListRows::Text("Consignación café Nº " + std::to_string(k + 1)),
                   ListRows::Num(k + 1)});
    rep->SetReportData(&rows);
    rep->ReportTitle = "Listado";

    TQRBand* header = Band(&form, rep, rbPageHeader, 40);
    Label(&form, header, "LISTADO DE MOVIMIENTOS", 0, 0)->Font->Style << fsBold;
    auto* page = Place<TQRSysData>(&form, header, 600, 0);
    // The caption text is printed before the page number, so page 2 shows "Página: 2".
    page->Data = qrsPageNumber;
    page->Text = "Página: ";

    Label(&form, Band(&form, rep, rbTitle, 30), "Año 2024 — Contabilidad de prueba", 0, 0);

    TQRBand* columns = Band(&form, rep, rbColumnHeader, 20);
    Label(&form, columns, "Cuenta", 0, 0);
    Label(&form, columns, "Detalle", 80, 0);
    TQRLabel* debitHead = Label(&form, columns, "Débito", 500, 0);
    debitHead->Width = 100;
    debitHead->Alignment = taRightJustify;

    auto* group = new TQRGroup(&form);
    group->Parent = rep;
    group->Height = 20;
    // A new group starts whenever the value of "cuenta" changes between rows. Its footer band
    // closes each group.
    group->Expression = "cuenta";
    Label(&form, group, "Cuenta:", 0, 0);
    Place<TQRDBText>(&form, group, 60, 0)->DataField = "cuenta";

    detail = Band(&form, rep, rbDetail, 16);
    // Captures `this`, so a Listing must not be copied or moved while its report may still print.
    detail->BeforePrint = [this](TQRCustomBand*, bool&) { ++detailPrints; };
    Place<TQRDBText>(&form, detail, 0, 0)->DataField = "cuenta";
    Place<TQRDBText>(&form, detail, 80, 0, 400)->DataField = "detalle";
    amount = Place<TQRDBText>(&form, detail, 500, 0, 100);
    amount->DataField = "debito";
    amount->Alignment = taRightJustify;
    // OnPrint rewrites the printed text of each amount, turning 25 into "$25". The sums below have
    // no handler and print bare numbers.
    amount->OnPrint = [](TObject*, AnsiString& v) { v = "$" + v; };

    TQRBand* footer = Band(&form, rep, rbGroupFooter, 20);
    group->FooterBand = footer;
    Label(&form, footer, "Suma cuenta", 80, 0);
    // A calc on the group footer sums debito for the current group only. The one on the summary
    // band below sums the whole report.
    auto* groupSum = Place<TQRDBCalc>(&form, footer, 500, 0, 100);
    groupSum->DataField = "debito";
    groupSum->Alignment = taRightJustify;

    TQRBand* summary = Band(&form, rep, rbSummary, 24);
    Label(&form, summary, "TOTAL GENERAL", 80, 0);
    auto* total = Place<TQRDBCalc>(&form, summary, 500, 0, 100);
    total->DataField = "debito";
    total->Alignment = taRightJustify;

    Label(&form, Band(&form, rep, rbPageFooter, 20), "Pie de página", 0, 0);
  }
};

class ReportTest : public ::testing::Test {
 protected:
  // Resets global state that earlier tests may have changed: number formatting, the shown-report
  // log of the headless front end, and any registered ReportUi.
  void SetUp() override {
    ResetFormatSettings();
    HeadlessUi().Clear();
    SetReportUi(nullptr);
  }
  std::string TempFile(const std::string& name) { return ::testing::TempDir() + name; }
};

TEST_F(ReportTest, ListingRunsOverThreePagesWithHeadersGroupsAndSums) {
  Listing l;
  l.rep->Prepare();
  // 100 rows plus headers, group bands and footers need exactly three Letter portrait pages with
  // the default margins.
  ASSERT_EQ(l.rep->QRPrinter->PageCount, 3);
  std::string dump = DumpText(l.rep->Prepared());
  std::vector<std::string> pages = Pages(dump);
  ASSERT_EQ(pages.size(), 3u);
  // Page header first, column titles and page footer on every page. The title band prints on the
  // first page only and the summary on the last only.
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(pages[p]);
    // every page: page header first, column titles, page footer last
    EXPECT_EQ(pages[p].rfind("LISTADO DE MOVIMIENTOS | Página: " + std::to_string(p + 1) + "\n", 0), 0u);
    EXPECT_NE(pages[p].find("Cuenta | Detalle | Débito"), std::string::npos);
    EXPECT_TRUE(pages[p].ends_with("\nPie de página\n"));
    EXPECT_EQ(pages[p].find("Año 2024") != std::string::npos, p == 0);  // the title once
    EXPECT_EQ(pages[p].find("TOTAL GENERAL") != std::string::npos, p == 2);
  }
  // The group sums are worked out from the rows: 1..25 gives 325, 26..50 gives 950, 51..75 gives
  // 1575, 76..100 gives 2200, and all together give 5050.
  ExpectInOrder(dump, {"Año 2024 — Contabilidad de prueba", "Cuenta | Detalle | Débito", "Cuenta: | 1105",
                       "1105 | Consignación café Nº 1 | $1\n", "1105 | Consignación café Nº 25 | $25\n",
                       "Suma cuenta | 325\n", "Cuenta: | 1110", "1110 | Consignación café Nº 26 | $26\n",
                       "Suma cuenta | 950\n", "Suma cuenta | 1575\n", "Cuenta: | 2408",
                       "2408 | Consignación café Nº 100 | $100\n", "Suma cuenta | 2200\n",
                       "TOTAL GENERAL | 5050\n", "Pie de página"});
  // every row once, none lost at the page breaks
  for (int k = 1; k <= 100; ++k) {
    // The trailing " |" keeps "Nº 1" from matching inside "Nº 10" or "Nº 100". The second find,
    // starting one past the first hit, catches a row printed twice across a page break.
    std::string row = "Consignación café Nº " + std::to_string(k) + " |";
    size_t first = dump.find(row);
    EXPECT_NE(first, std::string::npos) << row;
    EXPECT_EQ(dump.find(row, first + 1), std::string::npos) << row;
  }
}

TEST_F(ReportTest, ItemsStayInsideTheirBandsAndAmountsAlignRight) {
  Listing l;
  // With AutoSize off the amount keeps its 100-pixel box, so right alignment puts every amount's
  // right edge at the same x.
  l.amount->AutoSize = false;
  l.rep->Prepare();
  const PreparedReport& r = l.rep->Prepared();
  // Converts the bottom margin from millimetres to points (mm × 72 / 25.4). Every text's clip
  // rectangle must end above that line.
  double bottom = r.height - l.rep->Page->BottomMargin * 72 / 25.4;
  double amountRight = -1;
  for (const PreparedPage& page : r.pages)
    for (const Item& item : page.items) {
      const auto* t = std::get_if<TextItem>(&item);
      if (!t) continue;
      EXPECT_LE(t->clip.Bottom(), bottom + 0.01) << t->text;
      if (t->text.rfind("$", 0) == 0) {
        EXPECT_EQ(t->align, HAlign::Right);
        // The first "$" item fixes the reference edge, and every later one must match it exactly.
        if (amountRight < 0) amountRight = t->box.Right();
        EXPECT_DOUBLE_EQ(t->box.Right(), amountRight) << t->text;
      }
    }
  EXPECT_GT(amountRight, 0);
}

TEST_F(ReportTest, PdfHoldsTheTextInOrderAndIsStable) {
  Listing l;
  l.rep->Prepare();
  std::string pdf = TempFile("listado.pdf"), again = TempFile("listado2.pdf");
  SavePdf(l.rep->Prepared(), pdf);
  // Saving the same prepared report twice lets the cmp check below show that the PDF bytes are the
  // same from run to run.
  SavePdf(l.rep->Prepared(), again);
  EXPECT_NE(Shell("pdfinfo " + pdf).find("Pages:           3\n"), std::string::npos);
  // With -layout, pdftotext keeps the horizontal positions and separates pages with form feeds,
  // which the loop below splits on.
  std::string text = Shell("pdftotext -layout " + pdf + " -");
  ExpectInOrder(text, {"LISTADO DE MOVIMIENTOS", "Página: 1", "Año 2024", "Cuenta:", "1105",
                       "Consignación café Nº 1 ", "$1\n", "Suma cuenta", "325", "Página: 2", "Página: 3",
                       "TOTAL GENERAL", "5050", "Pie de página"});
  // amounts end at the same column of each page
  std::istringstream pagesIn(text);
  std::string pageText;
  while (std::getline(pagesIn, pageText, '\f')) {
    std::istringstream in(pageText);
    std::string line;
    int end = -1;
    while (std::getline(in, line))
      if (line.find("Consignación café") != std::string::npos) {
        // Trailing spaces are trimmed, so the line length marks where the right-aligned amount
        // ends. Each page's first detail line sets the length the others must match.
        line.erase(line.find_last_not_of(' ') + 1);
        int chars = tv::text::CharCount(line);
        if (end < 0) end = chars;
        EXPECT_EQ(chars, end) << line;
      }
  }
  // cmp -s prints nothing, so "same" is echoed only when the two files are byte-identical.
  EXPECT_EQ(Shell("cmp -s " + pdf + " " + again + " && echo same"), "same\n");
  std::string fonts = Shell("pdffonts " + pdf);
  // The bold page-header caption must be embedded through the DejaVu bold face, since the report's
  // fonts resolve to DejaVu.
  EXPECT_NE(fonts.find("DejaVuSans-Bold"), std::string::npos) << fonts;
}

TEST_F(ReportTest, MissingFontsFallBackToDejaVu) {
  EXPECT_EQ(ResolveFontFamily("Arial"), "DejaVu Sans");
  EXPECT_EQ(ResolveFontFamily("Tahoma"), "DejaVu Sans");
  EXPECT_EQ(ResolveFontFamily("Times New Roman"), "DejaVu Serif");
  EXPECT_EQ(ResolveFontFamily("Courier New"), "DejaVu Sans Mono");
  // This family has no mapping of its own, so it falls back to DejaVu Sans, and the name's
  // condensed style is drawn on that face.
  EXPECT_EQ(ResolveFontFamily("Abadi MT Condensed Light"), "DejaVu Sans");  // drawn condensed
  EXPECT_EQ(ResolveFontFamily("Fuente Inexistente"), "DejaVu Sans");
  EXPECT_EQ(ResolveFontFamily("DejaVu Serif"), "DejaVu Serif");
}

TEST_F(ReportTest, PaperSizesAndOrientation) {
  struct Case {
    TQRPaperSize paper;
    TPrinterOrientation orientation;
    // Length sets the page height and Width sets its width. The custom case, 2800 × 3500 tenths of
    // a mm, gives 793.70 × 992.13 points.
    double length, width;  // custom, tenths of a mm
    double wantW, wantH;   // points
  } cases[] = {
      {qrpLetter, poPortrait, 0, 0, 612, 792},
      {qrpLetter, poLandscape, 0, 0, 792, 612},
      {qrpDefault, poPortrait, 0, 0, 612, 792},
      {qrpLegal, poLandscape, 0, 0, 1008, 612},
      {qrpCustom, poPortrait, 2800, 3500, 3500 / 254.0 * 72, 2800 / 254.0 * 72},
  };
  // Letter is 612 × 792 points. qrpDefault comes out as Letter, landscape swaps width and height,
  // and Legal landscape is 1008 × 612.
  for (const Case& c : cases) {
    TComponent form(nullptr);
    auto* rep = new TQuickRep(&form);
    rep->Page->PaperSize = c.paper;
    rep->Page->Orientation = c.orientation;
    if (c.paper == qrpCustom) {
      rep->Page->Length = c.length;
      rep->Page->Width = c.width;
    }
    rep->Page->LeftMargin = 0;
    Label(&form, Band(&form, rep, rbTitle, 20), "Hoja", 0, 0);
    rep->Prepare();
    const PreparedReport& r = rep->Prepared();
    EXPECT_NEAR(r.width, c.wantW, 0.01);
    EXPECT_NEAR(r.height, c.wantH, 0.01);
    ASSERT_EQ(r.PageCount(), 1);
    // With a left margin of 0, the first text item starts at x 0.
    EXPECT_NEAR(std::get<TextItem>(r.pages[0].items[0]).box.x, 0, 0.01);  // margin 0
    if (c.paper == qrpCustom) {
      std::string pdf = TempFile("custom.pdf");
      SavePdf(r, pdf);
      // 350 mm × 72 / 25.4 = 992.126 and 280 mm gives 793.701, which shows the custom size reaches
      // the PDF page box unrounded.
      EXPECT_NE(Shell("pdfinfo " + pdf).find("Page size:       992.126 x 793.701 pts"), std::string::npos);
    }
  }
}

TEST_F(ReportTest, LandscapeListingUsesTheWiderPage) {
  Listing portrait, landscape;
  // Landscape Letter is 792 wide but only 612 high, so fewer detail rows fit on the first page.
  // The grand total is still 5050.
  landscape.rep->Page->Orientation = poLandscape;
  portrait.rep->Prepare();
  landscape.rep->Prepare();
  // fewer rows fit on the lower landscape page
  auto rowsOnFirstPage = [](const TQuickRep* rep) {
    std::string first = Pages(DumpText(rep->Prepared())).at(0);
    size_t n = 0;
    // Counts the occurrences of "Consignación" in the first page's text, one per detail row.
    for (size_t at = first.find("Consignación"); at != std::string::npos; at = first.find("Consignación", at + 1)) ++n;
    return n;
  };
  EXPECT_LT(rowsOnFirstPage(landscape.rep), rowsOnFirstPage(portrait.rep));
  EXPECT_NEAR(landscape.rep->Prepared().width, 792, 0.01);
  EXPECT_NE(DumpText(landscape.rep->Prepared()).find("TOTAL GENERAL | 5050"), std::string::npos);
}

void WriteBmp(const std::string& path, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 4 gives 12 bytes and a width of 5
  // gives 16.
  int row = ((w * 3 + 3) / 4) * 4;
  // 54 bytes of headers: the 14-byte file header and the 40-byte BITMAPINFOHEADER. The rest is
  // zero-filled, which leaves compression off and the palette fields empty.
  std::vector<unsigned char> f(54 + row * h, 0);
  auto put32 = [&](int at, uint32_t v) { for (int i = 0; i < 4; ++i) f[at + i] = (v >> (8 * i)) & 0xFF; };
  f[0] = 'B';
  f[1] = 'M';
  // Offsets 2 and 10 hold the file size and the pixel-data offset. 14, 18 and 22 hold the info
  // header size, the width and the height. A positive height means rows are stored bottom-up.
  put32(2, f.size());
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  // One colour plane at offset 26 and 24 bits per pixel at offset 28, with little-endian 16-bit
  // fields whose high bytes stay zero.
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // 24-bit BMP pixels are stored blue, green, red.
      f[54 + y * row + x * 3] = b;
      f[54 + y * row + x * 3 + 1] = g;
      f[54 + y * row + x * 3 + 2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(f.data()), f.size());
}

TEST_F(ReportTest, ImagesFromBmpAndPngFiles) {
  std::string bmp = TempFile("firma.bmp"), png = TempFile("logo.png");
  WriteBmp(bmp, 4, 2, 255, 0, 0);
  // Writes a 3 × 3 solid blue PNG through cairo, so the report reads a second image format.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 3);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, png.c_str());
  cairo_surface_destroy(s);

  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  rep->Page->LeftMargin = 0;
  rep->Page->TopMargin = 0;
  TQRBand* title = Band(&form, rep, rbTitle, 100);
  auto* sign = Place<TQRImage>(&form, title, 0, 0, 80);
  sign->Height = 40;
  // Stretch fits the 4 × 2 bitmap to the 80 × 40 pixel item box, which is 60 × 30 points.
  sign->Stretch = true;
  sign->Picture->LoadFromFile(bmp.c_str());
  auto* logo = Place<TQRImage>(&form, title, 200, 0, 100);
  // Without Stretch, the logo prints at its natural 3 pixels, which is 2.25 points.
  logo->Picture->LoadFromFile(png.c_str());  // natural size: 3 x 3 pixels
  auto* broken = Place<TQRImage>(&form, title, 300, 0);
  // The file is the PDF written by an earlier test, so it exists but is no picture. The check
  // below expects it to add no image item.
  broken->Picture->FileName = (TempFile("listado.pdf")).c_str();  // not a picture: prints nothing
  rep->Prepare();

  const auto& items = rep->Prepared().pages.at(0).items;
  std::vector<const ImageItem*> images;
  for (const Item& i : items)
    if (auto* im = std::get_if<ImageItem>(&i)) images.push_back(im);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_DOUBLE_EQ(images[0]->box.w, 60);  // 80 px stretched
  EXPECT_DOUBLE_EQ(images[0]->box.h, 30);
  EXPECT_DOUBLE_EQ(images[1]->box.w, 2.25);

  Picture page = RenderPage(rep->Prepared(), 0, 1.0);
  // Rendered at scale 1.0, one pixel per point, with zero margins. (10, 10) lies inside the 60 ×
  // 30 signature, and ARGB red is 0xFFFF0000.
  EXPECT_EQ(page.pixels[10 * page.width + 10], 0xFFFF0000u);   // inside the red signature
  // The logo's Left of 200 pixels is at 150 points, so pixel column 151 on row 1 falls inside its
  // 2.25-point square.
  EXPECT_EQ(page.pixels[1 * page.width + 151], 0xFF0000FFu);   // the blue logo at x=150pt
  EXPECT_EQ(page.pixels[50 * page.width + 100], 0xFFFFFFFFu);  // paper

  std::string pdf = TempFile("imagen.pdf");
  SavePdf(rep->Prepared(), pdf);
  std::string list = Shell("pdfimages -list " + pdf);
  // pdfimages -list prints two header lines, then one line per image, so two images give four
  // lines.
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4) << list;  // two header lines + two images
}

TEST_F(ReportTest, BandEventsHeightsAndClipping) {
  TComponent form(nullptr);
  ListRows rows({"n"});
  for (int i = 1; i <= 3; ++i) rows.AddRow({ListRows::Num(i)});
  auto* rep = new TQuickRep(&form);
  rep->SetReportData(&rows);

  TQRBand* title = Band(&form, rep, rbTitle, 30);
  // The memo asks for 300 pixels, but the title's BeforePrint below sets the band to 28 pixels.
  // Only two wrapped lines of text fit, and the dump shows just those two.
  auto* memo = Place<TQRMemo>(&form, title, 0, 0, 120);
  memo->Height = 300;
  memo->Lines->Add("Objeto del gasto: compra de útiles escolares para la sede principal y las sedes rurales del municipio");
  // the handler grows the band to fit two lines only
  title->BeforePrint = [&](TQRCustomBand* b, bool&) { b->Height = 28; };

  TQRBand* detail = Band(&form, rep, rbDetail, 16);
  Place<TQRDBText>(&form, detail, 0, 0)->DataField = "n";
  // Reads the current row's "n" through the data source and suppresses row 2. Its child band is
  // suppressed with it, so "hijo" appears only after 1 and 3.
  detail->BeforePrint = [&](TQRCustomBand*, bool& print) {
    ExprValue v;
    rows.Field("n", v);
    print = v.number != 2;  // skip row 2
  };
  // A child band follows its parent band, here the detail band, each time that band prints.
  auto* child = new TQRChildBand(&form);
  child->ParentBand = detail;
  child->Height = 16;
  Label(&form, child, "hijo", 20, 0);

  TQRBand* hidden = Band(&form, rep, rbSummary, 16);
  Label(&form, hidden, "oculto", 0, 0);
  // A disabled band prints nothing, and neither does a disabled label on an enabled band.
  hidden->Enabled = false;
  TQRBand* summary = Band(&form, rep, rbSummary, 16);
  Label(&form, summary, "no se imprime", 0, 0)->Enabled = false;
  Label(&form, summary, "fin", 0, 0);
  new TQRLabel(&form);  // on no band: never printed

  // ForceNewPage starts the 5000-pixel band on page 2. It is cut at the bottom margin instead of
  // being pushed to new page after new page.
  TQRBand* tall = Band(&form, rep, rbSummary, 5000);  // taller than a page: cut, not looping
  tall->ForceNewPage = true;
  Label(&form, tall, "alto", 0, 0);

  rep->Prepare();
  std::string dump = DumpText(rep->Prepared());
  EXPECT_EQ(dump,
            "--- page 1 ---\n"
            "Objeto del gasto:\n"
            "compra de útiles\n"
            "1\n"
            "hijo\n"
            "3\n"
            "hijo\n"
            "fin\n"
            "--- page 2 ---\n"
            "alto\n");
  // The height set in BeforePrint is still there after Prepare.
  EXPECT_EQ(title->Height, 28);
  // Page bottom minus a 10 mm bottom margin (28.35 points). Text on the cut page must end above
  // it.
  double bottom = rep->Prepared().height - 10 * 72 / 25.4;
  for (const Item& i : rep->Prepared().pages[1].items) {
    if (auto* t = std::get_if<TextItem>(&i)) {
      EXPECT_LE(t->clip.Bottom(), bottom + 0.01);
    }
  }
}

TEST_F(ReportTest, ExpressionsGroupOnPartOfAFieldAndSumPerGroup) {
  TComponent form(nullptr);
  ListRows rows({"numecuen", "valor"});
  rows.AddRow({ListRows::Text("110505"), ListRows::Num(10)});
  rows.AddRow({ListRows::Text("110510"), ListRows::Num(5)});
  rows.AddRow({ListRows::Text("120505"), ListRows::Num(7)});
  auto* rep = new TQuickRep(&form);
  rep->SetReportData(&rows);
  auto* group = new TQRGroup(&form);
  group->Parent = rep;
  // Groups on the first four characters, so 110505 and 110510 share the group 1105 and 120505
  // starts 1205.
  group->Expression = "COPY(numecuen,1,4)";
  group->Height = 16;
  Place<TQRExpr>(&form, group, 0, 0)->Expression = "'Grupo ' + COPY(numecuen, 1, 4)";
  TQRBand* detail = Band(&form, rep, rbDetail, 16);
  Place<TQRExpr>(&form, detail, 0, 0)->Expression = "numecuen";
  // Detail values are doubled (10→20, 5→10, 7→14), while the footer SUM works on the raw field: 15
  // for group 1105 and 7 for group 1205.
  Place<TQRExpr>(&form, detail, 100, 0)->Expression = "valor * 2";
  TQRBand* footer = Band(&form, rep, rbGroupFooter, 16);
  group->FooterBand = footer;
  Place<TQRExpr>(&form, footer, 100, 0)->Expression = "SUM(valor)";
  TQRBand* summary = Band(&form, rep, rbSummary, 16);
  Place<TQRExpr>(&form, summary, 0, 0)->Expression = "COUNT";
  auto* total = Place<TQRExpr>(&form, summary, 100, 0);
  // Function names and spacing are not case-sensitive here: "sum( valor )" sums all three rows to
  // 22, and COUNT gives 3.
  total->Expression = "sum( valor )";
  rep->Prepare();
  EXPECT_EQ(DumpText(rep->Prepared()),
            "--- page 1 ---\n"
            "Grupo 1105\n110505 | 20\n110510 | 10\n15\n"
            "Grupo 1205\n120505 | 14\n7\n"
            "3 | 22\n");

  // An unclosed parenthesis makes Prepare throw an Exception rather than print.
  total->Expression = "SUM(valor";
  EXPECT_THROW(rep->Prepare(), Exception);
}

TEST_F(ReportTest, PreviewAndPrintGoThroughTheHook) {
  Listing l;
  l.rep->Prepare();
  int afterPrepare = l.detailPrints;
  // Preview shows the pages already prepared, so the detail band's counter stays the same. Print
  // prepares again and doubles it.
  l.rep->Preview();  // shows the pages just prepared, without running the bands again
  EXPECT_EQ(l.detailPrints, afterPrepare);
  ASSERT_NE(HeadlessUi().Last(), nullptr);
  EXPECT_EQ(HeadlessUi().Last()->kind, HeadlessReportUi::Shown::kPreview);
  EXPECT_EQ(HeadlessUi().Last()->title, "Listado");
  EXPECT_EQ(HeadlessUi().Last()->report.PageCount(), 3);

  l.rep->ShowPrintDialog = true;
  l.rep->Print();  // prepares again
  EXPECT_EQ(l.detailPrints, 2 * afterPrepare);
  EXPECT_EQ(HeadlessUi().Last()->kind, HeadlessReportUi::Shown::kPrint);
  EXPECT_TRUE(HeadlessUi().Last()->showDialog);
  EXPECT_TRUE(l.rep->PrinterSetup());
  EXPECT_EQ(HeadlessUi().printerSetups, 1);

  // a report that declines to print shows nothing
  l.rep->BeforePrint = [](TQuickRep*, bool& print) { print = false; };
  // With the report's BeforePrint declining, Preview shows nothing and the shown list stays at two
  // entries. No pages are prepared either.
  l.rep->Preview();
  EXPECT_EQ(HeadlessUi().shown.size(), 2u);
  EXPECT_EQ(l.rep->QRPrinter->PageCount, 0);

  // a registered front end receives the pages
  struct Recorder : ReportUi {
    // A registered ReportUi takes the place of the headless one. Adding each report's page count
    // lets the test check that three pages arrive.
    int previews = 0;
    void Preview(const PreparedReport& r, const std::string&) override { previews += r.PageCount(); }
    bool Print(const PreparedReport&, const std::string&, bool) override { return true; }
    bool PrinterSetup() override { return false; }
  } ui;
  SetReportUi(&ui);
  l.rep->BeforePrint = nullptr;
  // BeforePrint is cleared first, or the report would decline to print again and the recorder
  // would get nothing.
  l.rep->Preview();
  SetReportUi(nullptr);
  EXPECT_EQ(ui.previews, 3);
}

}  // namespace

TEST_F(ReportTest, VerticalRulesPrintCutToTheirBand) {
  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  TQRBand* title = Band(&form, rep, rbTitle, 40);
  // Adds a one-pixel-wide vertical line to the 40-pixel title band.
  auto rule = [&](int left, int top, int height) {
    auto* s = Place<TQRShape>(&form, title, left, top, 1);
    s->Shape = qrsVertLine;
    s->Height = height;
  };
  rule(10, 0, 40);    // the band's full height
  rule(100, 20, 60);  // longer than the band: cut at its bottom
  // 900 pixels is 675 points, past the 612-point Letter page, so this line is dropped and only two
  // remain.
  rule(900, 0, 40);   // outside the page width's band: dropped
  rep->Prepare();
  std::vector<ShapeItem> lines;
  for (const auto& it : rep->Prepared().pages.at(0).items)
    if (auto* s = std::get_if<ShapeItem>(&it))
      if (s->kind == ShapeKind::VertLine) lines.push_back(*s);
  ASSERT_EQ(lines.size(), 2u);
  // The second line starts 20 pixels down a 40-pixel band, so 20 of its 60 pixels fit, which is 15
  // points.
  EXPECT_NEAR(lines[0].box.h, 30, 0.5);  // 40 px = 30 pt
  EXPECT_NEAR(lines[1].box.h, 15, 0.5);  // 20 of its 60 px fit
}

TEST_F(ReportTest, TextsThatPrintCutAreRecorded) {
  std::vector<Overflow> cut;
  SetOverflowRecorder(&cut);
  Listing l;
  l.rep->Prepare();
  // A well-fitted listing must record no overflow at all.
  EXPECT_TRUE(cut.empty()) << cut.front().element << ": " << cut.front().text;

  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  TQRBand* title = Band(&form, rep, rbTitle, 60);
  TQRLabel* fits = Label(&form, title, "1.500,00", 0, 0);
  fits->Name = "cabe";
  fits->AutoSize = false;
  fits->Width = 100;
  fits->Alignment = taRightJustify;
  TQRLabel* narrow = Label(&form, title, "-999.999.999.999,99", 0, 20);
  narrow->Name = "angosto";
  narrow->AutoSize = false;
  narrow->Width = 40;
  narrow->Alignment = taRightJustify;
  // At 790 pixels, 592.5 points, the autosized text runs past the right margin and is recorded.
  TQRLabel* outside = Label(&form, title, "fuera del margen", 790, 0);  // autosized past the band
  outside->Name = "fuera";
  auto* memo = Place<TQRMemo>(&form, title, 200, 20, 200);
  memo->Name = "memo";
  memo->Height = 14;
  memo->AutoStretch = false;  // held to its height, as designed
  memo->Lines->Add("primera");
  memo->Lines->Add("segunda");
  rep->Prepare();
  SetOverflowRecorder(nullptr);
  std::vector<std::string> names;
  for (const Overflow& o : cut) names.push_back(o.element + ":" + o.text);
  EXPECT_EQ(names, (std::vector<std::string>{"angosto:-999.999.999.999,99", "fuera:fuera del margen", "memo:segunda"}));
  // Each record holds the width the text needed and the room it had. For the narrow label, the
  // needed width is larger.
  EXPECT_GT(cut[0].width, cut[0].room);
  // Recording does not change what prints.
  EXPECT_NE(DumpText(rep->Prepared()).find("primera"), std::string::npos);
}

// A memo or wrapped label whose text needs more room grows: what stands below it moves down
// as much, a frame across its bottom grows with it, what stands beside it stays, and the band
// grows so the next band follows.
TEST_F(ReportTest, StoredTextGrowsAndPushesWhatIsBelow) {
  // An empty recorder at the end shows the growth made room for everything, so nothing was cut.
  std::vector<Overflow> cut;
  SetOverflowRecorder(&cut);
  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  TQRBand* title = Band(&form, rep, rbTitle, 60);
  Label(&form, title, "al lado", 300, 0);
  auto* memo = Place<TQRMemo>(&form, title, 0, 0, 120);
  memo->Height = 16;
  memo->Lines->Add("uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince final");
  // The frame starts with the memo at top 0 and is 20 pixels tall, past the memo's 16, so it spans
  // the memo's bottom and must grow with it.
  auto* frame = Place<TQRShape>(&form, title, 0, 0, 130);
  frame->Height = 20;
  // The wrapped label starts at 24 pixels, below the memo, so it must move down by as much as the
  // memo grows.
  auto* wrapped = Label(&form, title, "alfa beta gama delta epsilon zeta eta theta iota kappa fin", 0, 24);
  wrapped->AutoSize = false;
  wrapped->WordWrap = true;
  wrapped->Width = 120;
  wrapped->Height = 14;
  Label(&form, title, "debajo", 0, 42);
  TQRBand* next = Band(&form, rep, rbSummary, 16);
  Label(&form, next, "siguiente", 0, 0);
  rep->Prepare();
  SetOverflowRecorder(nullptr);
  EXPECT_TRUE(cut.empty()) << cut.front().element << ": " << cut.front().text;
  // Maps each text to its top. The texts in this band are distinct, so no entry overwrites
  // another.
  std::map<std::string, double> y;
  std::string all;
  for (const Item& i : rep->Prepared().pages[0].items)
    if (auto* t = std::get_if<TextItem>(&i)) {
      y[t->text] = t->box.y;
      all += t->text + " ";
    }
  EXPECT_NE(all.find("final"), std::string::npos) << all;
  EXPECT_NE(all.find("fin "), std::string::npos) << all;
  double memoBottom = 0, wrappedTop = 1e9, wrappedBottom = 0;
  for (const Item& i : rep->Prepared().pages[0].items) {
    if (auto* t = std::get_if<TextItem>(&i)) {
      if (t->text.find("uno") != std::string::npos || t->text.find("final") != std::string::npos)
        memoBottom = std::max(memoBottom, t->box.Bottom());
      if (t->text.find("alfa") != std::string::npos) wrappedTop = t->box.y;
      if (t->text.find("fin") != std::string::npos && t->text.find("final") == std::string::npos)
        wrappedBottom = t->box.Bottom();
    }
    // Every shape's bottom must reach the memo's last line, so the frame grew with the memo.
    if (auto* sh = std::get_if<ShapeItem>(&i)) EXPECT_GE(sh->box.Bottom() + 0.01, memoBottom);
  }
  double memoTop = 1e9;
  for (const auto& [texto, arriba] : y)
    if (texto.find("uno") != std::string::npos) memoTop = arriba;
  // "al lado" stands beside the memo, so it keeps the memo's top and is not pushed down.
  EXPECT_NEAR(y["al lado"], memoTop, 0.01);
  EXPECT_GE(wrappedTop + 0.01, memoBottom);
  EXPECT_GE(y["debajo"] + 0.01, wrappedBottom);
  // The next band starts after the grown title band instead of on top of it.
  EXPECT_GT(y["siguiente"], y["debajo"]);
  // The designed places come back after printing.
  EXPECT_EQ(memo->Height, 16);
  EXPECT_EQ(wrapped->Top, 24);
}

// A band grown past the page goes on to the next pages: every line and what follows it
// print whole, none cut at the page's foot.
TEST_F(ReportTest, AGrownBandGoesOnToTheNextPage) {
  // An empty recorder means no line was cut at a page foot. The band continued on the next pages
  // instead.
  std::vector<Overflow> cut;
  SetOverflowRecorder(&cut);
  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  TQRBand* title = Band(&form, rep, rbTitle, 80);
  Label(&form, title, "arriba", 0, 0);
  // two memos of 50 lines: together more than a page, each less
  for (const char* m : {"a", "b"}) {
    // Memo a starts at 20 pixels and memo b at 40. Each holds 50 lines, less than a page alone but
    // more than one together.
    auto* memo = Place<TQRMemo>(&form, title, 0, *m == 'a' ? 20 : 40, 300);
    memo->Height = 16;
    for (int i = 1; i <= 50; ++i) memo->Lines->Add((std::string("renglon ") + m + std::to_string(i)).c_str());
  }
  Label(&form, title, "pie", 0, 60);
  TQRBand* footer = Band(&form, rep, rbPageFooter, 16);
  Label(&form, footer, "pagina", 0, 0);
  rep->Prepare();
  SetOverflowRecorder(nullptr);
  EXPECT_TRUE(cut.empty()) << cut.front().element << ": " << cut.front().text;
  const PreparedReport& r = rep->Prepared();
  ASSERT_GE(r.pages.size(), 2u);
  std::string all;
  for (const PreparedPage& pg : r.pages)
    for (const Item& i : pg.items)
      if (auto* t = std::get_if<TextItem>(&i)) all += t->text + "|";
  // Items appear in reading order: the label at the top first, then every line of memo a.
  EXPECT_EQ(all.find("arriba|renglon a1|renglon a2|"), 0u) << all;
  EXPECT_NE(all.find("renglon a50|"), std::string::npos) << all;
  EXPECT_NE(all.find("renglon b1|renglon b2|"), std::string::npos) << all;
  EXPECT_NE(all.find("renglon b50|pie|"), std::string::npos) << all;
  int paginas = 0;
  // One page footer for each prepared page, so pages that hold only the rest of the grown band
  // still get their footer.
  for (size_t p = all.find("pagina|"); p != std::string::npos; p = all.find("pagina|", p + 1)) ++paginas;
  EXPECT_EQ(paginas, static_cast<int>(r.pages.size()));
}

TEST_F(ReportTest, AMarginThatPushesTheContentPastTheEdgeNarrowsIt) {
  std::vector<Overflow> cut;
  SetOverflowRecorder(&cut);
  TComponent form(nullptr);
  auto* rep = new TQuickRep(&form);
  // A 30 mm left margin is 85.04 points. The label's right edge, at 680 pixels (510 points), would
  // then land near 595 points, past the edge below.
  rep->Page->LeftMargin = 30;
  TQRBand* detail = Band(&form, rep, rbTitle, 20);
  TQRLabel* amount = Label(&form, detail, "1.500.000,00", 550, 0);
  amount->AutoSize = false;
  amount->Width = 130;
  amount->Alignment = taRightJustify;
  auto* rule = Place<TQRShape>(&form, detail, 680, 0, 1);  // the column's closing rule
  rule->Shape = qrsVertLine;
  rule->Height = 20;
  rep->Prepare();
  SetOverflowRecorder(nullptr);
  EXPECT_TRUE(cut.empty()) << cut.front().element << ": " << cut.front().text;
  // Letter width minus a 10 mm right margin gives the edge, about 583.65 points.
  const double edge = 612 - 10 * 72 / 25.4;
  int rules = 0;
  for (const Item& item : rep->Prepared().pages.at(0).items) {
    if (const auto* t = std::get_if<TextItem>(&item)) {
      EXPECT_LE(t->box.Right(), edge + 0.01);
      // Narrowing shrinks the font too, so the right-aligned amount still fits its reduced box.
      EXPECT_LT(t->font.size, 8);
    } else if (const auto* s = std::get_if<ShapeItem>(&item)) {
      ++rules;
      EXPECT_LE(s->box.x, edge + 0.01);
    }
  }
  // The closing rule moves in with the content instead of being dropped for crossing the edge.
  EXPECT_EQ(rules, 1);  // kept, not dropped at the edge
}
