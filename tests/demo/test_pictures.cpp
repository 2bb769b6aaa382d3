// The README's pictures are made by walking one claim through the program's windows. When a
// window of that road no longer opens from the main window, or opens another, the pictures can no
// longer be made: this test says so first.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "demo/DemoPictures.h"
#include <gtest/gtest.h>

namespace {

// The share of a picture, in percent, that differs from the colour of its top left corner: a
// window that did not paint is all one colour.
int inkPercent(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    int all = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++all)
            if (image.pixel(x, y) != background) ++ink;
    return all == 0 ? 0 : ink * 100 / all;
}

}  // namespace

TEST(Pictures, EveryWindowOfTheRoadOpensAndIsDrawnWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    demo::PictureOptions options;
    options.admissions = 120;  // enough for every list of the road, and quick
    const std::vector<demo::Picture> pictures = demo::makePictures(folder.path(), options);

    const QStringList expected = demo::pictureFiles();
    ASSERT_EQ(pictures.size(), static_cast<size_t>(expected.size()));
    const QStringList windows = {"frmMedicare", "frmMedComputationACR", "frmEntryACR", "frmViewForm2"};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const demo::Picture& p = pictures[i];
        SCOPED_TRACE(p.file.toStdString());
        EXPECT_EQ(p.file, expected[static_cast<int>(i)]);
        EXPECT_EQ(p.window, windows[static_cast<int>(i)]);
        EXPECT_TRUE(p.problem.isEmpty()) << p.problem.toStdString();
        EXPECT_FALSE(p.title.isEmpty());
        const QImage image(QDir(folder.path()).filePath(p.file));
        ASSERT_FALSE(image.isNull());
        // Small enough for the README, big enough to read; never an empty grab.
        EXPECT_LE(image.width(), options.width);
        EXPECT_GE(image.width(), 400);
        EXPECT_GE(image.height(), 250);
        EXPECT_GE(inkPercent(image), 3);
    }
}
