<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Нет цвета</source>
        <translation>No colour</translation>
    </message>
    <message>
        <source>Другие цвета...</source>
        <translation>More colours...</translation>
    </message>
</context>
<context>
    <name>ColorPickerWidget</name>
    <message>
        <source>нет цвета</source>
        <translation>no colour</translation>
    </message>
    <message>
        <source>красный %1, зелёный %2, синий %3</source>
        <translation>red %1, green %2, blue %3</translation>
    </message>
    <message>
        <source>Выбор цвета</source>
        <translation>Choose a colour</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>cannot write %1: the folder %2 cannot be made</source>
        <translation>cannot write %1: the folder %2 cannot be made</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>the clock starts with the desktop: %1 written</source>
        <translation>the clock starts with the desktop: %1 written</translation>
    </message>
    <message>
        <source>no autostart entry at %1</source>
        <translation>no autostart entry at %1</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>cannot remove %1: %2</translation>
    </message>
    <message>
        <source>the clock no longer starts with the desktop: %1 removed</source>
        <translation>the clock no longer starts with the desktop: %1 removed</translation>
    </message>
    <message>
        <source>A round, see-through desktop clock and calendar. Started without options, it shows the clock;
when a clock already runs on this display, that clock is brought forward instead.</source>
        <translation>A round, see-through desktop clock and calendar. Started without options, it shows the clock;
when a clock already runs on this display, that clock is brought forward instead.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>on: start the clock with the desktop (writes %1); off: no longer (removes it). Then exit.</source>
        <extracomment>%1 is the autostart entry&apos;s path; &quot;on&quot; and &quot;off&quot; are the option&apos;s values, not to be translated.</extracomment>
        <translation>on: start the clock with the desktop (writes %1); off: no longer (removes it). Then exit.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--autostart takes &apos;on&apos; or &apos;off&apos;, not &apos;%1&apos;.</source>
        <translation>--autostart takes &apos;on&apos; or &apos;off&apos;, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>cannot write %1: the program&apos;s path holds a line break, which an autostart entry cannot hold: %2</source>
        <translation>cannot write %1: the program&apos;s path holds a line break, which an autostart entry cannot hold: %2</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>The JPEG file %1 has changed since it was read</source>
        <translation>The JPEG file %1 has changed since it was read</translation>
    </message>
    <message>
        <source>The JPEG file %1 is incomplete</source>
        <translation>The JPEG file %1 is incomplete</translation>
    </message>
    <message>
        <source>The file %1 is not a valid JPEG image</source>
        <translation>The file %1 is not a valid JPEG image</translation>
    </message>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels)</source>
        <translation>The picture %1 is too large (%2 x %3 pixels)</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: %2</source>
        <translation>Cannot read the picture %1: %2</translation>
    </message>
    <message>
        <source>The picture %1 has no pixels</source>
        <translation>The picture %1 has no pixels</translation>
    </message>
    <message>
        <source>Cannot read the picture %1: unsupported colour format</source>
        <translation>Cannot read the picture %1: unsupported colour format</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>Cannot open file %1: %2</translation>
    </message>
    <message>
        <source>The picture file %1 is too large</source>
        <translation>The picture file %1 is too large</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>Cannot read file %1</translation>
    </message>
    <message>
        <source>The file %1 is not a valid bitmap</source>
        <translation>The file %1 is not a valid bitmap</translation>
    </message>
    <message>
        <source>The bitmap file %1 is incomplete</source>
        <translation>The bitmap file %1 is incomplete</translation>
    </message>
    <message>
        <source>Unknown picture file extension (%1)</source>
        <translation>Unknown picture file extension (%1)</translation>
    </message>
</context>
<context>
    <name>SingleClock</name>
    <message>
        <source>cannot open %1; not checking for another clock</source>
        <translation>cannot open %1; not checking for another clock</translation>
    </message>
    <message>
        <source>a clock already runs on this display; it was brought forward</source>
        <translation>a clock already runs on this display; it was brought forward</translation>
    </message>
    <message>
        <source>another clock holds %1 but does not answer</source>
        <translation>another clock holds %1 but does not answer</translation>
    </message>
    <message>
        <source>cannot listen on %1: the path is too long</source>
        <translation>cannot listen on %1: the path is too long</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>cannot listen on %1: %2</translation>
    </message>
    <message>
        <source>no private folder for the lock (runtime, cache or temporary folder); not checking for another clock</source>
        <translation>no private folder for the lock (runtime, cache or temporary folder); not checking for another clock</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>runs on X11 (xcb; XWayland in a Wayland session) for its round shape, place and move, not on QT_QPA_PLATFORM=%1</source>
        <translation>runs on X11 (xcb; XWayland in a Wayland session) for its round shape, place and move, not on QT_QPA_PLATFORM=%1</translation>
    </message>
    <message>
        <source>cannot connect to the X display %1: the clock needs a running X11 session, or XWayland in a Wayland session</source>
        <translation>cannot connect to the X display %1: the clock needs a running X11 session, or XWayland in a Wayland session</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TF1</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Поверх всех окон</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF2</name>
    <message>
        <source>Фоновый рисунок  </source>
        <translation>Built-in picture  </translation>
    </message>
    <message>
        <source>Пользовательский</source>
        <translation>Your own picture</translation>
    </message>
    <message>
        <source> Настройка изображения </source>
        <translation> Picture adjustment </translation>
    </message>
    <message>
        <source>Яркость</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Контраст</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Насыщенность</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source> Без фона</source>
        <translation> No background</translation>
    </message>
    <message>
        <source>Рисунок %1</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>Путь «%1» содержит знаки, которых нет в кодировке Windows-1251 файла настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок в папке, в имени которой только латинские и русские буквы, цифры и знаки.</source>
        <translation>The path “%1” has characters that the settings file’s encoding, Windows-1251, lacks: after a restart the picture would not be found. Choose a picture in a folder whose name has only Latin and Russian letters, digits and signs.</translation>
    </message>
    <message>
        <source> Цвет точек </source>
        <translation> Dot colour </translation>
    </message>
    <message>
        <source> Стиль текста </source>
        <translation> Text style </translation>
    </message>
    <message>
        <source> Прозрачность ( %1 % ) </source>
        <translation> Transparency ( %1 % ) </translation>
    </message>
    <message>
        <source>Прозрачность</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Цвет точек</source>
        <translation>Dot colour</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Месяц</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>День недели</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>жирный</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>курсив</source>
        <translation>italic</translation>
    </message>
    <message>
        <source>подчёркнутый</source>
        <translation>underlined</translation>
    </message>
    <message>
        <source>%1: цвет</source>
        <translation>%1: colour</translation>
    </message>
    <message>
        <source>Фоновый рисунок</source>
        <translation>Built-in picture</translation>
    </message>
    <message>
        <source>Номер фонового рисунка</source>
        <translation>Number of the built-in picture</translation>
    </message>
    <message>
        <source>Пользовательский рисунок</source>
        <translation>Your own picture</translation>
    </message>
    <message>
        <source>Файл рисунка</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>Выбрать файл рисунка</source>
        <translation>Choose a picture file</translation>
    </message>
    <message>
        <source>Без фона</source>
        <translation>No background</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Общие</source>
        <translation>General</translation>
    </message>
    <message>
        <source> Фон </source>
        <translation> Background </translation>
    </message>
    <message>
        <source>Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp</source>
        <extracomment>The open dialog&apos;s filter: a description, &quot;|&quot;, then the patterns; translate the description only.</extracomment>
        <translation>All pictures (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp</translation>
    </message>
    <message>
        <source>Путь «%1» содержит перевод строки, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, в пути к которому нет перевода строки.</source>
        <translation>The path “%1” has a line break, which the settings file does not keep: after a restart the picture would not be found. Choose a picture whose path has no line break.</translation>
    </message>
    <message>
        <source>Путь к рисунку длиной %1 знаков длиннее %2, которые хранит файл настроек: после перезапуска рисунок не нашёлся бы. Выберите рисунок с более коротким путём.</source>
        <translation>The picture’s path of %1 characters is longer than the %2 that the settings file keeps: after a restart the picture would not be found. Choose a picture with a shorter path.</translation>
    </message>
    <message>
        <source>Путь «%1» кончается пробелом, которого файл настроек не хранит: после перезапуска рисунок не нашёлся бы. Выберите рисунок, имя которого не кончается пробелом.</source>
        <translation>The path “%1” ends in a space, which the settings file does not keep: after a restart the picture would not be found. Choose a picture whose name does not end in a space.</translation>
    </message>
    <message>
        <source>клетка %1, %2: %3</source>
        <extracomment>A dot editor&apos;s cell: column, row (from 1), then its colour.</extracomment>
        <translation>cell %1, %2: %3</translation>
    </message>
    <message>
        <source>Малая точка</source>
        <translation>Small dot</translation>
    </message>
    <message>
        <source>Большая точка</source>
        <translation>Large dot</translation>
    </message>
</context>
<context>
    <name>TF3</name>
    <message>
        <source>Круглые прозрачные часы<byte value="xd"/>с календарём для рабочего стола.<byte value="xd"/>Это окно закроется само.<byte value="xd"/><byte value="xd"/>Автор: участники проекта krugo<byte value="xd"/>Связь: см. README проекта</source>
        <translation>A round, see-through clock<byte value="xd"/>with a calendar, for the desktop.<byte value="xd"/>This window closes by itself.<byte value="xd"/><byte value="xd"/>Author: krugo’s contributors<byte value="xd"/>Contact: see the project’s README</translation>
    </message>
</context>
<context>
    <name>TMonthCalendarWindow</name>
    <message>
        <source>krugo calendar</source>
        <translation>krugo calendar</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Next month</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>no X display (DISPLAY is not set): the clock needs an X11 session, or XWayland in a Wayland session</source>
        <translation>no X display (DISPLAY is not set): the clock needs an X11 session, or XWayland in a Wayland session</translation>
    </message>
</context>
</TS>
