#include "platform/forms/TForm.h"
#include "OrImage/TOrImage.h"
