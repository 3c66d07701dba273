#include "OrImage/Fine.h"
#include <QImage>
#include <QWidget>
