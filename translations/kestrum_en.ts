<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>km</name>
    <message>
        <source>Сторона кодера</source>
        <translation>Encoder side</translation>
    </message>
    <message>
        <source>Среда искажения</source>
        <translation>Distortion medium</translation>
    </message>
    <message>
        <source>Сторона декодера</source>
        <translation>Decoder side</translation>
    </message>
    <message>
        <source>Дополнительные функции и информация</source>
        <translation>More functions and information</translation>
    </message>
    <message>
        <source>Введите исходную текстовую информацию</source>
        <translation>Enter the source text</translation>
    </message>
    <message>
        <source>Задайте количество контрольных байтов</source>
        <translation>Set the number of check bytes</translation>
    </message>
    <message>
        <source>Задайте параметр b для порождающего полинома</source>
        <translation>Set the parameter b of the generator polynomial</translation>
    </message>
    <message>
        <source>Здесь можно ввести искажения вручную в двоичном виде</source>
        <translation>Distortions can be entered here by hand, in binary</translation>
    </message>
    <message>
        <source>Текстовая информация после кодирования и искажения</source>
        <translation>The text after encoding and distortion</translation>
    </message>
    <message>
        <source>Задайте количество искажаемых байтов</source>
        <translation>Set the number of bytes to distort</translation>
    </message>
    <message>
        <source>Вектор ошибок после декодирования</source>
        <translation>The error vector after decoding</translation>
    </message>
    <message>
        <source>Восстановленная текстовая информация после декодирования</source>
        <translation>The text restored by decoding</translation>
    </message>
    <message>
        <source>Закодировать и передать кадр в среду</source>
        <translation>Encode the frame and send it into the medium</translation>
    </message>
    <message>
        <source>Внести искажение в кадр</source>
        <translation>Distort the frame</translation>
    </message>
    <message>
        <source>Принять кадр из среды и декодировать</source>
        <translation>Receive the frame from the medium and decode it</translation>
    </message>
    <message>
        <source>Калькулятор для поля Галуа</source>
        <translation>Calculator for the Galois field</translation>
    </message>
    <message>
        <source>Порождающий полином (кодер)</source>
        <translation>Generator polynomial (encoder)</translation>
    </message>
    <message>
        <source>Синдром ошибок (декодер)</source>
        <translation>Error syndrome (decoder)</translation>
    </message>
    <message>
        <source>Локаторы ошибок (декодер)</source>
        <translation>Error locators (decoder)</translation>
    </message>
    <message>
        <source>Величины ошибок (декодер)</source>
        <translation>Error values (decoder)</translation>
    </message>
    <message>
        <source>Полином ошибок (декодер)</source>
        <translation>Error polynomial (decoder)</translation>
    </message>
    <message>
        <source>Расчет вероятностей искажений</source>
        <translation>Distortion probabilities</translation>
    </message>
    <message>
        <source>Статистические испытания</source>
        <translation>Statistical trials</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Информационный блок на стороне кодера</source>
        <translation>Information block on the encoder side</translation>
    </message>
    <message>
        <source> (размер блока: </source>
        <translation> (block size: </translation>
    </message>
    <message>
        <source>Размер контрольного блока кадра в байтах: </source>
        <translation>Check block size of the frame in bytes: </translation>
    </message>
    <message>
        <source>Кратность исправляемых ошибок: </source>
        <translation>Number of correctable errors: </translation>
    </message>
    <message>
        <source>Параметр b: </source>
        <translation>Parameter b: </translation>
    </message>
    <message>
        <source>Количество искажаемых байтов в кадре: </source>
        <translation>Number of bytes to distort in the frame: </translation>
    </message>
    <message>
        <source>Кадр в среде искажения</source>
        <translation>Frame in the distortion medium</translation>
    </message>
    <message>
        <source> (размер кадра: </source>
        <translation> (frame size: </translation>
    </message>
    <message>
        <source>Информационный блок в среде искажения</source>
        <translation>Information block in the distortion medium</translation>
    </message>
    <message>
        <source>Общее количество искаженных байтов: </source>
        <translation>Total number of distorted bytes: </translation>
    </message>
    <message>
        <source>Вычисленный вектор ошибок на стороне декодера</source>
        <translation>Error vector computed on the decoder side</translation>
    </message>
    <message>
        <source> (вычисленное количество искаженных байт: </source>
        <translation> (computed number of distorted bytes: </translation>
    </message>
    <message>
        <source>Информационный блок на стороне декодера</source>
        <translation>Information block on the decoder side</translation>
    </message>
    <message>
        <source>Искажение: Количество искажаемых байт не должно превышать размера кадра: </source>
        <translation>Distortion: The number of bytes to distort must not exceed the frame size: </translation>
    </message>
    <message>
        <source>Вычисление значения полинома при заданном аргументе</source>
        <translation>Value of the polynomial at a given argument</translation>
    </message>
    <message>
        <source>Введите аргумент в диапазоне от 0 до 255</source>
        <translation>Enter an argument from 0 to 255</translation>
    </message>
    <message>
        <source>Порождающий полином кодера</source>
        <translation>Generator polynomial of the encoder</translation>
    </message>
    <message>
        <source>Коэффициенты порождающего полинома</source>
        <translation>Coefficients of the generator polynomial</translation>
    </message>
    <message>
        <source>Переданный кодером кадр</source>
        <translation>Frame sent by the encoder</translation>
    </message>
    <message>
        <source>Коэффициенты полинома-кадра</source>
        <translation>Coefficients of the frame polynomial</translation>
    </message>
    <message>
        <source>Принятый декодером кадр</source>
        <translation>Frame received by the decoder</translation>
    </message>
    <message>
        <source>Синдром ошибок</source>
        <translation>Error syndrome</translation>
    </message>
    <message>
        <source>Компоненты синдрома</source>
        <translation>Components of the syndrome</translation>
    </message>
    <message>
        <source>Полином локаторов ошибок</source>
        <translation>Error locator polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома локаторов</source>
        <translation>Coefficients of the locator polynomial</translation>
    </message>
    <message>
        <source>Локаторы ошибок</source>
        <translation>Error locators</translation>
    </message>
    <message>
        <source>Локаторы в порядке возрастания</source>
        <translation>Locators in ascending order</translation>
    </message>
    <message>
        <source>Полином величин ошибок</source>
        <translation>Error evaluator polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома величин</source>
        <translation>Coefficients of the evaluator polynomial</translation>
    </message>
    <message>
        <source>Полином формальной производной полинома локаторов ошибок</source>
        <translation>Formal derivative of the error locator polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома-производной</source>
        <translation>Coefficients of the derivative</translation>
    </message>
    <message>
        <source>Величины ошибок</source>
        <translation>Error values</translation>
    </message>
    <message>
        <source>Величины в порядке соответствующих им локаторов</source>
        <translation>Values in the order of their locators</translation>
    </message>
    <message>
        <source>Вычисленный полином ошибок</source>
        <translation>Computed error polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома ошибок</source>
        <translation>Coefficients of the error polynomial</translation>
    </message>
    <message>
        <source>Сведения о разработчике повреждены</source>
        <translation>The developer&apos;s details are damaged</translation>
    </message>
    <message>
        <source>Версия программы: 7.15.0.0</source>
        <translation>Program version: 7.15.0.0</translation>
    </message>
    <message>
        <source>Разработчик: </source>
        <translation>Developer: </translation>
    </message>
    <message>
        <source>Создатели теоретических основ:</source>
        <translation>Authors of the theory:</translation>
    </message>
    <message>
        <source>Э. Галуа	И. Рид
Г. Соломон	Э. Берлекэмп
Дж. Мэсси	Д. Форни
Р. Чень	У. Питерсон
Д. Горенстейн	Н. Цирлер
Р. Боуз	А. Хоквингем</source>
        <translation>E. Galois	I. Reed
G. Solomon	E. Berlekamp
J. Massey	D. Forney
R. Chien	W. Peterson
D. Gorenstein	N. Zierler
R. Bose	A. Hocquenghem</translation>
    </message>
    <message>
        <source>Стереть</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Снять стирание</source>
        <translation>Remove erasure</translation>
    </message>
    <message>
        <source>Количество стираемых байтов в кадре: </source>
        <translation>Number of bytes to erase in the frame: </translation>
    </message>
    <message>
        <source>Задайте количество стираемых байтов</source>
        <translation>Set the number of bytes to erase</translation>
    </message>
    <message>
        <source>Стереть байт: Ctrl+щелчок или меню</source>
        <translation>Erase a byte: Ctrl+click or the menu</translation>
    </message>
    <message>
        <source>Стереть случайные байты кадра</source>
        <translation>Erase random bytes of the frame</translation>
    </message>
    <message>
        <source>Стереть заданное количество случайных нестертых байтов: их значения теряются, а декодер знает их позиции</source>
        <translation>Erase the given number of random unerased bytes: their values are lost, and the decoder knows their positions</translation>
    </message>
    <message>
        <source>Количество стертых байтов: </source>
        <translation>Number of erased bytes: </translation>
    </message>
    <message>
        <source>Стирание: Нестертых байтов в кадре меньше, чем стираемых: </source>
        <translation>Erasure: The frame has fewer unerased bytes than bytes to erase: </translation>
    </message>
    <message>
        <source> Ошибок: %1, стираний: %2.</source>
        <translation> Errors: %1, erasures: %2.</translation>
    </message>
    <message>
        <source>Модифицированный синдром</source>
        <translation>Modified syndrome</translation>
    </message>
    <message>
        <source>Компоненты модифицированного синдрома</source>
        <translation>Components of the modified syndrome</translation>
    </message>
    <message>
        <source>Полином локаторов стираний</source>
        <translation>Erasure locator polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома локаторов стираний</source>
        <translation>Coefficients of the erasure locator polynomial</translation>
    </message>
    <message>
        <source>Локаторы стираний</source>
        <translation>Erasure locators</translation>
    </message>
    <message>
        <source>Полином локаторов ошибок и стираний</source>
        <translation>Errata locator polynomial</translation>
    </message>
    <message>
        <source>Коэффициенты полинома локаторов ошибок и стираний</source>
        <translation>Coefficients of the errata locator polynomial</translation>
    </message>
    <message>
        <source>Локаторы ошибок и стираний</source>
        <translation>Errata locators</translation>
    </message>
    <message>
        <source>Полином величин ошибок и стираний</source>
        <translation>Errata evaluator polynomial</translation>
    </message>
    <message>
        <source>Полином формальной производной полинома локаторов ошибок и стираний</source>
        <translation>Formal derivative of the errata locator polynomial</translation>
    </message>
    <message>
        <source>Величины ошибок и стираний</source>
        <translation>Errata values</translation>
    </message>
    <message>
        <source>Калькулятор для поля Галуа GF(2^8):</source>
        <translation>Calculator for the Galois field GF(2^8):</translation>
    </message>
    <message>
        <source>Введите выражение, например (3*12+33^13)/56</source>
        <translation>Enter an expression, for example (3*12+33^13)/56</translation>
    </message>
    <message>
        <source>Таблица степеней примитивного элемента (alpha = 2) поля Галуа GF(2^8)</source>
        <translation>Powers of the primitive element (alpha = 2) of the Galois field GF(2^8)</translation>
    </message>
    <message>
        <source>Таблица логарифмов по основанию примитивного элемента поля Галуа GF(2^8)</source>
        <translation>Logarithms to the base of the primitive element of the Galois field GF(2^8)</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Размер кадра в байтах (n): </source>
        <translation>Frame size in bytes (n): </translation>
    </message>
    <message>
        <source>Кратность исправляемых ошибок (t): </source>
        <translation>Number of correctable errors (t): </translation>
    </message>
    <message>
        <source>Расчет вероятностей искажений при биномиальном распределении:</source>
        <translation>Distortion probabilities under the binomial distribution:</translation>
    </message>
    <message>
        <source>Вероятность искажения бита (p)</source>
        <translation>Probability of a bit error (p)</translation>
    </message>
    <message>
        <source>Вероятности основных случаев при биномиальном распределении:</source>
        <translation>Probabilities of the main cases under the binomial distribution:</translation>
    </message>
    <message>
        <source>Вероятности особых случаев невосстановимых искажений (T &gt; t):</source>
        <translation>Probabilities of the particular cases of uncorrectable distortion (T &gt; t):</translation>
    </message>
    <message>
        <source>Вероятность искажения хотя бы 1 байта: P (T &gt; 0)</source>
        <translation>Probability of at least 1 distorted byte: P (T &gt; 0)</translation>
    </message>
    <message>
        <source>Вероятность отсутствия искажений: P (T = 0)</source>
        <translation>Probability of no distortion: P (T = 0)</translation>
    </message>
    <message>
        <source>Вероятность искажения от 1 до t байтов: P (1 &lt;= T &lt;= t)</source>
        <translation>Probability of 1 to t distorted bytes: P (1 &lt;= T &lt;= t)</translation>
    </message>
    <message>
        <source>Вероятность искажения не более t байтов: P (0 &lt;= T &lt;= t)</source>
        <translation>Probability of at most t distorted bytes: P (0 &lt;= T &lt;= t)</translation>
    </message>
    <message>
        <source>Вероятность искажения более t байтов: P (T &gt; t)</source>
        <translation>Probability of more than t distorted bytes: P (T &gt; t)</translation>
    </message>
    <message>
        <source>Вероятность искажения более 2 * t байтов: P (T &gt; 2 * t)</source>
        <translation>Probability of more than 2 * t distorted bytes: P (T &gt; 2 * t)</translation>
    </message>
    <message>
        <source>Вероятность такого искажения, при котором оказыва- ется невозможным исправление искаженного кадра.</source>
        <translation>Probability of a distortion that makes the distorted frame impossible to correct.</translation>
    </message>
    <message>
        <source>Вероятность такого искажения, при котором исправ- ление приводит к некоторому допустимому кадру, не являющемуся исходным - т.е. смежное исправление.</source>
        <translation>Probability of a distortion whose correction leads to another valid frame, not the original one, i.e. an adjacent correction.</translation>
    </message>
    <message>
        <source>Вероятность такого искажения, при котором искажен- ный кадр оказывается допустимым, не являющимся исходным - т.е. происходит маскирование искажения.</source>
        <translation>Probability of a distortion that turns the frame into another valid frame, not the original one, i.e. the distortion is masked.</translation>
    </message>
    <message>
        <source>Размер кадра должен быть не больше </source>
        <translation>The frame size must be at most </translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Ошибка создания математического объекта для расчетов.</source>
        <translation>Error creating the mathematical object for the computation.</translation>
    </message>
    <message>
        <source>Ошибка создания и запуска расчета.</source>
        <translation>Error creating and starting the computation.</translation>
    </message>
    <message>
        <source>Генератор случайных кадров и искажений:</source>
        <translation>Generator of random frames and distortions:</translation>
    </message>
    <message>
        <source>Общая статистика декодера:</source>
        <translation>Overall decoder statistics:</translation>
    </message>
    <message>
        <source>Статистика искажения:</source>
        <translation>Distortion statistics:</translation>
    </message>
    <message>
        <source>Статистика декодера по неисправимым кадрам</source>
        <translation>Decoder statistics on uncorrectable frames</translation>
    </message>
    <message>
        <source>Количество искажаемых байтов (w): </source>
        <translation>Number of bytes to distort (w): </translation>
    </message>
    <message>
        <source>Количество генерируемых кадров: </source>
        <translation>Number of frames to generate: </translation>
    </message>
    <message>
        <source>Искажать заданное количество байтов (w)</source>
        <translation>Distort the given number of bytes (w)</translation>
    </message>
    <message>
        <source>Искажать равномерно распределенное случайное количество байтов от 0 до w</source>
        <translation>Distort a uniformly distributed random number of bytes from 0 to w</translation>
    </message>
    <message>
        <source>Искажать равномерно распределенное случайное количество байтов от w до n</source>
        <translation>Distort a uniformly distributed random number of bytes from w to n</translation>
    </message>
    <message>
        <source>Искажать биномиально распределенное случайное количество байтов от 0 до n при заданной вероятности искажения бита (p):</source>
        <translation>Distort a binomially distributed random number of bytes from 0 to n with the given probability of a bit error (p):</translation>
    </message>
    <message>
        <source>Количество кадров, распознанных как неискаженные, причем исходный кадр действительно не был искажен:</source>
        <translation>Number of frames recognised as undistorted, where the original frame was indeed not distorted:</translation>
    </message>
    <message>
        <source>Количество исправленных кадров, причем исправленный кадр совпал с исходным неискаженным кадром:</source>
        <translation>Number of corrected frames, where the corrected frame equals the original undistorted frame:</translation>
    </message>
    <message>
        <source>Количество кадров, которые были распознаны как неисправимые:</source>
        <translation>Number of frames recognised as uncorrectable:</translation>
    </message>
    <message>
        <source>Количество исправленных кадров, причем исправленный кадр не совпал с исходным неискаженным кадром:</source>
        <translation>Number of corrected frames, where the corrected frame differs from the original undistorted frame:</translation>
    </message>
    <message>
        <source>Количество кадров, распознанных как неискаженные, причем исходный кадр на самом деле был искажен:</source>
        <translation>Number of frames recognised as undistorted, where the original frame was in fact distorted:</translation>
    </message>
    <message>
        <source>Общее количество кадров:</source>
        <translation>Total number of frames:</translation>
    </message>
    <message>
        <source>Кол-во искаженных кадров:</source>
        <translation>Number of distorted frames:</translation>
    </message>
    <message>
        <source>Средняя скорость обработки кадров (за секунду процессорного времени):</source>
        <translation>Average frame processing speed (per second of processor time):</translation>
    </message>
    <message>
        <source>Среднее кол-во искажаемых байтов:</source>
        <translation>Average number of bytes distorted:</translation>
    </message>
    <message>
        <source>Количество кадров, для которых не найден полином локаторов ошибок:</source>
        <translation>Number of frames for which no error locator polynomial was found:</translation>
    </message>
    <message>
        <source>Кол-во кадров, для которых найдено некорректное количество локаторов:</source>
        <translation>Number of frames for which a wrong number of locators was found:</translation>
    </message>
    <message>
        <source>Кол-во кадров, для которых найдены некорректные локаторы (вне кадра):</source>
        <translation>Number of frames for which wrong locators (outside the frame) were found:</translation>
    </message>
    <message>
        <source>Кол-во кадров, после исправления которых получен ненулевой синдром:</source>
        <translation>Number of frames with a nonzero syndrome after correction:</translation>
    </message>
    <message>
        <source>Ожидается</source>
        <translation>Expected</translation>
    </message>
    <message>
        <source>Откл., σ</source>
        <translation>Dev., σ</translation>
    </message>
    <message>
        <source>Ожидаемое значение по точной модели кода и декодера для этого числа кадров</source>
        <translation>Expected value by the exact model of the code and decoder for this number of frames</translation>
    </message>
    <message>
        <source>Отклонение счетчика от ожидаемого в стандартных ошибках: (N - E) / √(кадры · доля · (1 - доля)), уточненное по точной вероятности биномиального хвоста</source>
        <translation>Deviation of the counter from the expected value in standard errors: (N - E) / √(frames · share · (1 - share)), refined by the exact probability of the binomial tail</translation>
    </message>
    <message>
        <source>Отклонение больше 5 стандартных ошибок: при верных декодере и модели так практически не бывает</source>
        <translation>Deviation above 5 standard errors: with a correct decoder and model this practically never happens</translation>
    </message>
    <message>
        <source>расчет…</source>
        <translation>computing…</translation>
    </message>
    <message>
        <source>Потоков:</source>
        <translation>Threads:</translation>
    </message>
    <message>
        <source>Количество рабочих потоков генератора: от 1 до числа ядер процессора</source>
        <translation>Number of the generator&apos;s worker threads: from 1 to the number of processor cores</translation>
    </message>
    <message>
        <source>Зерно генератора:</source>
        <translation>Generator seed:</translation>
    </message>
    <message>
        <source>Начальное значение генератора случайных чисел. С тем же зерном и теми же параметрами испытания дают те же счетчики при любом числе потоков; пустое поле - зерно от часов</source>
        <translation>Initial value of the random number generator. With the same seed and the same parameters the trials give the same counters on any number of threads; an empty field takes the seed from the clock</translation>
    </message>
    <message>
        <source>зерно испытаний: </source>
        <translation>trial seed: </translation>
    </message>
    <message>
        <source>Средняя скорость обработки кадров (за секунду реального времени):</source>
        <translation>Average frame processing speed (per second of real time):</translation>
    </message>
    <message>
        <source>Работает поток расчета вероятностей искажений!</source>
        <translation>The distortion probability computation is running!</translation>
    </message>
    <message>
        <source>Работает генератор статистических испытаний!</source>
        <translation>The statistical trial generator is running!</translation>
    </message>
    <message>
        <source>Ожидаемое значение слишком мало для нормального приближения. P - вероятность того, что при верных декодере и модели счетчик отклонится от ожидаемого не меньше, чем сейчас (двусторонний хвост точного биномиального распределения)</source>
        <translation>The expected value is too small for the normal approximation. P is the probability that, with a correct decoder and model, the counter deviates from the expected value at least as much as now (two-sided tail of the exact binomial distribution)</translation>
    </message>
    <message>
        <source>P меньше вероятности отклонения больше 5 стандартных ошибок (5,7E-7): при верных декодере и модели так практически не бывает</source>
        <translation>P is below the probability of a deviation above 5 standard errors (5.7E-7): with a correct decoder and model this practically never happens</translation>
    </message>
    <message>
        <source>Доля сгенерированных кадров</source>
        <translation>Share of the frames generated</translation>
    </message>
    <message>
        <source>Осталось: %1</source>
        <translation>Left: %1</translation>
    </message>
    <message>
        <source>Испытания завершены: кадров %1</source>
        <translation>Trials finished: %1 frames</translation>
    </message>
    <message>
        <source>Испытания остановлены: кадров %1 из %2</source>
        <translation>Trials stopped: %1 frames of %2</translation>
    </message>
    <message>
        <source>Кривые вероятностей</source>
        <translation>Probability curves</translation>
    </message>
    <message>
        <source>Код и диапазон вероятности искажения бита (p):</source>
        <translation>Code and range of the bit error probability (p):</translation>
    </message>
    <message>
        <source>p от:</source>
        <translation>p from:</translation>
    </message>
    <message>
        <source>до:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>Наименьшая вероятность искажения бита</source>
        <translation>Smallest probability of a bit error</translation>
    </message>
    <message>
        <source>Наибольшая вероятность искажения бита</source>
        <translation>Largest probability of a bit error</translation>
    </message>
    <message>
        <source>Статистические испытания при биномиальном распределении:</source>
        <translation>Statistical trials under the binomial distribution:</translation>
    </message>
    <message>
        <source>Значения p:</source>
        <translation>Values of p:</translation>
    </message>
    <message>
        <source>Значения вероятности искажения бита через точку с запятой, пробел или запятую с пробелом, например 0,01; 0,05</source>
        <translation>Bit error probabilities separated by a semicolon, a space or a comma with a space, for example 0,01; 0,05</translation>
    </message>
    <message>
        <source>Кадров на точку: </source>
        <translation>Frames per point: </translation>
    </message>
    <message>
        <source>Исходы декодирования по p</source>
        <translation>Decoding outcomes over p</translation>
    </message>
    <message>
        <source>Ошибка декодера P_E(u)</source>
        <translation>Decoder error P_E(u)</translation>
    </message>
    <message>
        <source>Сохранить таблицу (CSV)</source>
        <translation>Save table (CSV)</translation>
    </message>
    <message>
        <source>Сохранение таблицы значений</source>
        <translation>Save the table of values</translation>
    </message>
    <message>
        <source>Сохранение рисунка</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>P (T &gt; t)</source>
        <translation>P (T &gt; t)</translation>
    </message>
    <message>
        <source>Невозможность исправления</source>
        <translation>Correction impossible</translation>
    </message>
    <message>
        <source>Смежное исправление</source>
        <translation>Adjacent correction</translation>
    </message>
    <message>
        <source>Маскирование искажения</source>
        <translation>Masked distortion</translation>
    </message>
    <message>
        <source>Остаточная ошибка кадра</source>
        <translation>Residual frame error</translation>
    </message>
    <message>
        <source>Вероятность искажения бита p</source>
        <translation>Bit error probability p</translation>
    </message>
    <message>
        <source>Вероятность</source>
        <translation>Probability</translation>
    </message>
    <message>
        <source>Количество искаженных байтов u</source>
        <translation>Number of distorted bytes u</translation>
    </message>
    <message>
        <source>Расчет кривых...</source>
        <translation>Computing the curves...</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: n = %1, t = %2</source>
        <translation>Curves computed: n = %1, t = %2</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: n = %1, t = %2; значения, равные 0, на логарифмической шкале не показаны</source>
        <translation>Curves computed: n = %1, t = %2; values equal to 0 are not shown on the logarithmic scale</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: n = %1, t = %2, но все их значения равны 0 и на логарифмической шкале не видны</source>
        <translation>Curves computed: n = %1, t = %2, but all their values are 0 and cannot be seen on the logarithmic scale</translation>
    </message>
    <message>
        <source>Границы p должны удовлетворять условию 0 &lt; p от &lt; p до &lt;= 1</source>
        <translation>The bounds of p must satisfy 0 &lt; p from &lt; p to &lt;= 1</translation>
    </message>
    <message>
        <source>Значения p для испытаний должны быть в диапазоне (0,1]</source>
        <translation>The values of p for the trials must lie in (0,1]</translation>
    </message>
    <message>
        <source>Неоднозначная запятая в «%1»: разделяйте значения p точкой с запятой, пробелом или запятой с пробелом</source>
        <translation>Ambiguous comma in «%1»: separate the values of p with a semicolon, a space or a comma with a space</translation>
    </message>
    <message>
        <source>Испытания: точка %1 из %2 (p = %3), кадров %4 из %5</source>
        <translation>Trials: point %1 of %2 (p = %3), frames %4 of %5</translation>
    </message>
    <message>
        <source>Испытания завершены: точек %1</source>
        <translation>Trials finished: %1 points</translation>
    </message>
    <message>
        <source>Испытания остановлены: точек %1</source>
        <translation>Trials stopped: %1 points</translation>
    </message>
    <message>
        <source>Испытания остановлены: точек %1 и неполная точка из %2 кадров</source>
        <translation>Trials stopped: %1 points and a partial point of %2 frames</translation>
    </message>
    <message>
        <source>Ошибка создания и запуска расчета кривых.</source>
        <translation>Error creating and starting the computation of the curves.</translation>
    </message>
    <message>
        <source>Ошибка создания и запуска испытаний.</source>
        <translation>Error creating and starting the trials.</translation>
    </message>
    <message>
        <source>%1: p = %2; вероятность = %3</source>
        <translation>%1: p = %2; probability = %3</translation>
    </message>
    <message>
        <source>%1: u = %2; вероятность = %3</source>
        <translation>%1: u = %2; probability = %3</translation>
    </message>
    <message>
        <source>%1 (испытания): p = %2; доля = %3 [%4; %5]</source>
        <translation>%1 (trials): p = %2; share = %3 [%4; %5]</translation>
    </message>
    <message>
        <source>%1 (неполная точка, кадров %2): p = %3; доля = %4 [%5; %6]</source>
        <translation>%1 (partial point, %2 frames): p = %3; share = %4 [%5; %6]</translation>
    </message>
    <message>
        <source>Неполная точка</source>
        <translation>Partial point</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Код Рида-Соломона над GF(2^8): n = %1, t = %2, k = %3</source>
        <translation>Reed-Solomon code over GF(2^8): n = %1, t = %2, k = %3</translation>
    </message>
    <message>
        <source>; биномиальное распределение искажений, p от %1 до %2</source>
        <translation>; binomial distribution of distortions, p from %1 to %2</translation>
    </message>
    <message>
        <source>; вероятность ошибки декодера при u искаженных байтах</source>
        <translation>; probability of a decoder error with u distorted bytes</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1</source>
        <translation>Could not save the file %1</translation>
    </message>
    <message>
        <source>Наборы кривых:</source>
        <translation>Curve sets:</translation>
    </message>
    <message>
        <source>Наборы кривых, каждый своим цветом; флажок показывает или скрывает набор. Код выбранного набора задают ползунки n и t, канал и кривые - поля справа</source>
        <translation>Sets of curves, each in its own colour; the check box shows or hides a set. The sliders n and t set the code of the selected set, the fields on the right its channel and curves</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Добавить набор: копию выбранного, со своим цветом</source>
        <translation>Add a set: a copy of the selected one, in its own colour</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Удалить выбранный набор</source>
        <translation>Remove the selected set</translation>
    </message>
    <message>
        <source>Канал:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>биномиальный</source>
        <translation>binomial</translation>
    </message>
    <message>
        <source>со стираниями</source>
        <translation>with erasures</translation>
    </message>
    <message>
        <source>пакетный</source>
        <translation>burst</translation>
    </message>
    <message>
        <source>Биномиальный: каждый байт искажается независимо с вероятностью 1 - (1 - p)^8. Со стираниями: каждый байт стирается с вероятностью pe, иначе искажается, как в биномиальном. Пакетный: цепь Гилберта-Эллиота за перемежителем глубины I; в хорошем состоянии байт искажается, как в биномиальном, в плохом - с вероятностью eb при любом p</source>
        <translation>Binomial: each byte is distorted independently with probability 1 - (1 - p)^8. With erasures: each byte is erased with probability pe, otherwise distorted as in the binomial channel. Burst: a Gilbert-Elliott chain behind an interleaver of depth I; in the good state a byte is distorted as in the binomial channel, in the bad state with probability eb for any p</translation>
    </message>
    <message>
        <source>Вероятность стирания байта (декодер знает стертые позиции)</source>
        <translation>Probability of a byte erasure (the decoder knows the erased positions)</translation>
    </message>
    <message>
        <source>Вероятность перехода из хорошего состояния в плохое за время байта</source>
        <translation>Probability of a transition from the good state to the bad one per byte time</translation>
    </message>
    <message>
        <source>Вероятность перехода из плохого состояния в хорошее за время байта; средняя длина пакета 1/g байтов</source>
        <translation>Probability of a transition from the bad state to the good one per byte time; the mean burst length is 1/g bytes</translation>
    </message>
    <message>
        <source>Вероятность искажения байта в плохом состоянии; в хорошем она следует оси: 1 - (1 - p)^8</source>
        <translation>Probability of a byte error in the bad state; in the good state it follows the axis: 1 - (1 - p)^8</translation>
    </message>
    <message>
        <source>Глубина перемежения I, 1..255: кадр занимает каждый I-й байт блока</source>
        <translation>Interleaving depth I, 1..255: the frame takes every I-th byte of the block</translation>
    </message>
    <message>
        <source>Рисовать кривую выбранного набора</source>
        <translation>Draw this curve of the selected set</translation>
    </message>
    <message>
        <source>, стирания pe = %1</source>
        <translation>, erasures pe = %1</translation>
    </message>
    <message>
        <source>, пакеты I = %1</source>
        <translation>, bursts I = %1</translation>
    </message>
    <message>
        <source>, биномиальное распределение искажений</source>
        <translation>, binomial distribution of distortions</translation>
    </message>
    <message>
        <source>, стирания с вероятностью pe = %1, иначе биномиальные искажения</source>
        <translation>, erasures with probability pe = %1, otherwise binomial distortions</translation>
    </message>
    <message>
        <source>, пакетные искажения (b = %1, g = %2, eb = %3, I = %4; eg = 1 - (1 - p)^8)</source>
        <translation>, burst distortions (b = %1, g = %2, eb = %3, I = %4; eg = 1 - (1 - p)^8)</translation>
    </message>
    <message>
        <source>Коды Рида-Соломона над GF(2^8): %1</source>
        <translation>Reed-Solomon codes over GF(2^8): %1</translation>
    </message>
    <message>
        <source>. p от %1 до %2</source>
        <translation>. p from %1 to %2</translation>
    </message>
    <message>
        <source>. Eb/N0 от %1 до %2 дБ (BPSK, АБГШ, жесткие решения)</source>
        <translation>. Eb/N0 from %1 to %2 dB (BPSK, AWGN, hard decisions)</translation>
    </message>
    <message>
        <source>Ось:</source>
        <translation>Axis:</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Eb/N0, дБ</source>
        <translation>Eb/N0, dB</translation>
    </message>
    <message>
        <source>Горизонтальная ось: вероятность искажения бита p (логарифмическая шкала) или Eb/N0 в дБ (линейная шкала; BPSK на канале с аддитивным белым гауссовым шумом и жесткими решениями: p = Q(sqrt(2 R Eb/N0)), R = (n - 2t)/n у каждого набора свой)</source>
        <translation>Horizontal axis: the bit error probability p (logarithmic scale) or Eb/N0 in dB (linear scale; BPSK on a channel with additive white Gaussian noise and hard decisions: p = Q(sqrt(2 R Eb/N0)), R = (n - 2t)/n for each set)</translation>
    </message>
    <message>
        <source>Код и диапазон Eb/N0 (дБ):</source>
        <translation>Code and range of Eb/N0 (dB):</translation>
    </message>
    <message>
        <source>Eb/N0 от:</source>
        <translation>Eb/N0 from:</translation>
    </message>
    <message>
        <source>Наименьшее Eb/N0, дБ</source>
        <translation>Smallest Eb/N0, dB</translation>
    </message>
    <message>
        <source>Наибольшее Eb/N0, дБ</source>
        <translation>Largest Eb/N0, dB</translation>
    </message>
    <message>
        <source>Eb/N0, дБ (BPSK, АБГШ, жесткие решения)</source>
        <translation>Eb/N0, dB (BPSK, AWGN, hard decisions)</translation>
    </message>
    <message>
        <source>Границы Eb/N0 должны быть числами (дБ), Eb/N0 от &lt; Eb/N0 до</source>
        <translation>The bounds of Eb/N0 must be numbers (dB), Eb/N0 from &lt; Eb/N0 to</translation>
    </message>
    <message>
        <source>Значения Eb/N0 для испытаний должны быть числами (дБ)</source>
        <translation>The values of Eb/N0 for the trials must be numbers (dB)</translation>
    </message>
    <message>
        <source>Eb/N0, дБ:</source>
        <translation>Eb/N0, dB:</translation>
    </message>
    <message>
        <source>Значения Eb/N0 в дБ через точку с запятой, пробел или запятую с пробелом, например 6; 6,5</source>
        <translation>Values of Eb/N0 in dB separated by a semicolon, a space or a comma with a space, for example 6; 6,5</translation>
    </message>
    <message>
        <source>Eb/N0 = %1 дБ; %2</source>
        <translation>Eb/N0 = %1 dB; %2</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: наборов %1</source>
        <translation>Curves computed: %1 sets</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: наборов %1; значения, равные 0, на логарифмической шкале не показаны</source>
        <translation>Curves computed: %1 sets; values equal to 0 are not shown on the logarithmic scale</translation>
    </message>
    <message>
        <source>Кривые рассчитаны: наборов %1, но все их значения равны 0 и на логарифмической шкале не видны</source>
        <translation>Curves computed: %1 sets, but all their values are 0 and cannot be seen on the logarithmic scale</translation>
    </message>
    <message>
        <source>Параметры канала набора %1 неверны: вероятности от 0 до 1, b и g не равны 0 одновременно, I от 1 до 255</source>
        <translation>The channel parameters of set %1 are invalid: probabilities from 0 to 1, b and g not both 0, I from 1 to 255</translation>
    </message>
    <message>
        <source>Все наборы скрыты</source>
        <translation>All sets are hidden</translation>
    </message>
    <message>
        <source>Стратифицированная точка</source>
        <translation>Stratified point</translation>
    </message>
    <message>
        <source>Не наблюдалось: верхняя граница 95%</source>
        <translation>Not observed: upper bound 95%</translation>
    </message>
    <message>
        <source>%1 (стратифицированные испытания): p = %2; доля = %3 [%4; %5]</source>
        <translation>%1 (stratified trials): p = %2; share = %3 [%4; %5]</translation>
    </message>
    <message>
        <source>%1 (испытания, кадров %2): p = %3; не наблюдалось, доля &lt; %4</source>
        <translation>%1 (trials, %2 frames): p = %3; not observed, share &lt; %4</translation>
    </message>
    <message>
        <source>Опубликованное моделирование RS(255,223)</source>
        <translation>Published simulation of RS(255,223)</translation>
    </message>
    <message>
        <source>Кодер: Кадр успешно сформирован</source>
        <translation>Encoder: The frame was formed successfully</translation>
    </message>
    <message>
        <source>Кодер: Размер контрольного блока должен находиться в пределах [1..</source>
        <translation>Encoder: The check block size must lie in [1..</translation>
    </message>
    <message>
        <source>Кодер: Размер информационного блока должен находиться в пределах [1..</source>
        <translation>Encoder: The information block size must lie in [1..</translation>
    </message>
    <message>
        <source>Кодер: Ошибка инициализации порождающего полинома</source>
        <translation>Encoder: Error initialising the generator polynomial</translation>
    </message>
    <message>
        <source>Декодер: В кадре успешно выявлены и исправлены ошибки.</source>
        <translation>Decoder: Errors in the frame were found and corrected successfully.</translation>
    </message>
    <message>
        <source>Декодер: Размер контрольного блока должен находиться в пределах [1..</source>
        <translation>Decoder: The check block size must lie in [1..</translation>
    </message>
    <message>
        <source>Декодер: Размер кадра должен находиться в пределах [1..</source>
        <translation>Decoder: The frame size must lie in [1..</translation>
    </message>
    <message>
        <source>Декодер: Синдром ошибок равен нулю. Кадр не содержит ошибок.</source>
        <translation>Decoder: The error syndrome is zero. The frame contains no errors.</translation>
    </message>
    <message>
        <source>Декодер: Не удалось найти полином локаторов ошибок.</source>
        <translation>Decoder: No error locator polynomial could be found.</translation>
    </message>
    <message>
        <source>Декодер: Найдено некорректное количество локаторов ошибок.</source>
        <translation>Decoder: A wrong number of error locators was found.</translation>
    </message>
    <message>
        <source>Декодер: Найдены некорректные локаторы ошибок (вне кадра).</source>
        <translation>Decoder: Wrong error locators (outside the frame) were found.</translation>
    </message>
    <message>
        <source>Декодер: Найденный вектор ошибок не прошел верификацию.</source>
        <translation>Decoder: The error vector found failed verification.</translation>
    </message>
    <message>
        <source>Декодер: Позиции стираний должны находиться в пределах [0..</source>
        <translation>Decoder: Erasure positions must lie in [0..</translation>
    </message>
    <message>
        <source>Декодер: Одна и та же позиция стирания указана дважды.</source>
        <translation>Decoder: The same erasure position is given twice.</translation>
    </message>
    <message>
        <source>Декодер: Количество стираний должно находиться в пределах [0..</source>
        <translation>Decoder: The number of erasures must lie in [0..</translation>
    </message>
    <message>
        <source>Синтаксическая ошибка</source>
        <translation>Syntax error</translation>
    </message>
    <message>
        <source>Недопустимый операнд</source>
        <translation>Invalid operand</translation>
    </message>
    <message>
        <source>Нарушение баланса скобок</source>
        <translation>Unbalanced brackets</translation>
    </message>
    <message>
        <source>Переполнение внутреннего буфера</source>
        <translation>Internal buffer overflow</translation>
    </message>
    <message>
        <source>Переполнение внутреннего стека</source>
        <translation>Internal stack overflow</translation>
    </message>
    <message>
        <source>Ошибка деления на нуль</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>Размер кадра должен быть в в диапазоне [3,255]</source>
        <translation>The frame size must lie in [3,255]</translation>
    </message>
    <message>
        <source>Кратность исправляемых ошибок должна быть меньше половины размера кадра</source>
        <translation>The number of correctable errors must be less than half the frame size</translation>
    </message>
    <message>
        <source>Количество искажаемых байтов должно быть не больше размера кадра</source>
        <translation>The number of bytes to distort must not exceed the frame size</translation>
    </message>
    <message>
        <source>Количество генерирумых кадров должно быть больше нуля</source>
        <translation>The number of frames to generate must be greater than zero</translation>
    </message>
    <message>
        <source>Вероятность искажения одного бита должна быть в диапазоне [0,1]</source>
        <translation>The probability of a bit error must lie in [0,1]</translation>
    </message>
    <message>
        <source>Вероятность перехода в плохое состояние должна быть в диапазоне [0,1]</source>
        <translation>The probability of a transition to the bad state must lie in [0,1]</translation>
    </message>
    <message>
        <source>Вероятность перехода в хорошее состояние должна быть в диапазоне [0,1]</source>
        <translation>The probability of a transition to the good state must lie in [0,1]</translation>
    </message>
    <message>
        <source>Вероятность искажения байта в хорошем состоянии должна быть в диапазоне [0,1]</source>
        <translation>The probability of a byte error in the good state must lie in [0,1]</translation>
    </message>
    <message>
        <source>Вероятность искажения байта в плохом состоянии должна быть в диапазоне [0,1]</source>
        <translation>The probability of a byte error in the bad state must lie in [0,1]</translation>
    </message>
    <message>
        <source>Вероятности переходов между состояниями не могут быть обе равны нулю</source>
        <translation>The transition probabilities between the states cannot both be zero</translation>
    </message>
    <message>
        <source>Глубина перемежения должна быть в диапазоне [1,255]</source>
        <translation>The interleaving depth must lie in [1,255]</translation>
    </message>
    <message>
        <source>Количество стираемых байтов должно быть в диапазоне от 0 до размера кадра</source>
        <translation>The number of bytes to erase must lie between 0 and the frame size</translation>
    </message>
    <message>
        <source>Количество искажаемых и стираемых байтов вместе должно быть не больше размера кадра</source>
        <translation>The numbers of bytes to distort and to erase together must not exceed the frame size</translation>
    </message>
    <message>
        <source>Вероятность стирания одного байта должна быть в диапазоне [0,1]</source>
        <translation>The probability of a byte erasure must lie in [0,1]</translation>
    </message>
    <message>
        <source>Отношение Eb/N0 должно быть числом децибел</source>
        <translation>Eb/N0 must be a number of decibels</translation>
    </message>
    <message>
        <source>Не выбран ни один декодер мягких решений</source>
        <translation>No soft-decision decoder is chosen</translation>
    </message>
    <message>
        <source>Ошибка создания кодека RS-кодов для генератора.</source>
        <translation>Error creating the RS codec for the generator.</translation>
    </message>
    <message>
        <source>Ошибка создания биномиального распределения для генератора.</source>
        <translation>Error creating the binomial distribution for the generator.</translation>
    </message>
    <message>
        <source>Ошибка создания и запуска генератора.</source>
        <translation>Error creating and starting the generator.</translation>
    </message>
    <message>
        <source>Зерно генератора должно быть целым числом от 0 до 18446744073709551615</source>
        <translation>The generator seed must be an integer from 0 to 18446744073709551615</translation>
    </message>
    <message>
        <source>Искажать заданное количество байтов (w) и стирать заданное количество других байтов (f):</source>
        <translation>Distort the given number of bytes (w) and erase the given number of other bytes (f):</translation>
    </message>
    <message>
        <source>Стирать каждый байт с заданной вероятностью (pe), а нестертый искажать с вероятностью 1 - (1 - p)^8 при заданной выше вероятности искажения бита (p):</source>
        <translation>Erase each byte with the given probability (pe) and distort an unerased one with probability 1 - (1 - p)^8 at the probability of a bit error given above (p):</translation>
    </message>
    <message>
        <source>Искажать пакетами: канал Гилберта-Эллиота (хорошее и плохое состояния) за перемежителем, блок из I кадров передается побайтно вперемежку:</source>
        <translation>Distort in bursts: a Gilbert-Elliott channel (good and bad states) behind an interleaver, a block of I frames sent byte by byte interleaved:</translation>
    </message>
    <message>
        <source>Количество стираемых байтов в каждом кадре (f): от 0 до n - w</source>
        <translation>Number of bytes erased in every frame (f): from 0 to n - w</translation>
    </message>
    <message>
        <source>Вероятность стирания байта (pe), от 0 до 1; декодер знает позиции стертых байтов</source>
        <translation>Probability of a byte erasure (pe), from 0 to 1; the decoder knows the positions of erased bytes</translation>
    </message>
    <message>
        <source>Вероятность искажения байта в хорошем состоянии</source>
        <translation>Probability of a byte error in the good state</translation>
    </message>
    <message>
        <source>Вероятность искажения байта в плохом состоянии</source>
        <translation>Probability of a byte error in the bad state</translation>
    </message>
    <message>
        <source>Глубина перемежения I, от 1 до 255: кадр j блока занимает байты j, j + I, j + 2I, ...; каждый блок начинается в стационарном состоянии</source>
        <translation>Interleaving depth I, from 1 to 255: frame j of a block takes bytes j, j + I, j + 2I, ...; every block starts in the stationary state</translation>
    </message>
    <message>
        <source>Средняя длина пакета 1/g: %1 байт; средняя вероятность искажения байта: %2</source>
        <translation>Mean burst length 1/g: %1 bytes; mean probability of a byte error: %2</translation>
    </message>
    <message>
        <source>Параметры канала неверны</source>
        <translation>The channel&apos;s parameters are invalid</translation>
    </message>
    <message>
        <source>Статистика стираний:</source>
        <translation>Erasure statistics:</translation>
    </message>
    <message>
        <source>Кол-во кадров, в которых стерт хотя бы 1 байт:</source>
        <translation>Number of frames with at least 1 byte erased:</translation>
    </message>
    <message>
        <source>Среднее кол-во стираемых байтов:</source>
        <translation>Average number of bytes erased:</translation>
    </message>
    <message>
        <source>Кол-во кадров, отвергнутых декодером из-за более чем 2t стираний (входят в неисправимые):</source>
        <translation>Number of frames refused by the decoder for more than 2t erasures (counted as uncorrectable):</translation>
    </message>
    <message>
        <source>Кадры блока перемежения зависимы, блоки независимы: отклонение счетчика от ожидаемого в стандартных ошибках, оцененных по разбросу счетчика между блоками</source>
        <translation>The frames of an interleaver block are dependent, the blocks independent: the counter&apos;s deviation from its expectation in standard errors estimated from the counter&apos;s spread between blocks</translation>
    </message>
    <message>
        <source>Блоков с этим исходом (или без него) слишком мало для оценки разброса. P - граница вероятности отклониться от ожидаемого не меньше, чем сейчас, верная для любой цепи (блоки независимы, в блоке не больше I кадров)</source>
        <translation>Too few blocks with this outcome (or without it) to estimate the spread. P bounds the probability of a deviation from the expectation at least as large as now, for any chain (blocks independent, at most I frames in a block)</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Копировать результаты</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>Статистические испытания на канале со стираниями:</source>
        <translation>Trials on the erasure channel:</translation>
    </message>
    <message>
        <source>Статистические испытания на пакетном канале:</source>
        <translation>Trials on the burst channel:</translation>
    </message>
    <message>
        <source>Статистические испытания на канале каждого набора:</source>
        <translation>Trials on each set&apos;s channel:</translation>
    </message>
    <message>
        <source>Сохранить рисунок (PNG, SVG)</source>
        <translation>Save picture (PNG, SVG)</translation>
    </message>
    <message>
        <source>Рисунок PNG, вдвое крупнее экранного (*.png)</source>
        <translation>PNG picture, twice the screen size (*.png)</translation>
    </message>
    <message>
        <source>Рисунок PNG, втрое крупнее экранного (*.png)</source>
        <translation>PNG picture, three times the screen size (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранено: %1 и %2</source>
        <translation>Saved: %1 and %2</translation>
    </message>
    <message>
        <source>Наложить измерения (CSV)...</source>
        <translation>Overlay measurements (CSV)...</translation>
    </message>
    <message>
        <source>Нанести на график свои точки из файла CSV: первая строка - имена столбцов p (или ebn0, Eb/N0 в дБ) и share (доля), по желанию low и high (границы интервала); разделитель - запятая, точка с запятой или табуляция</source>
        <translation>Draw your own points from a CSV file on the chart: the first line names the columns p (or ebn0, Eb/N0 in dB) and share, optionally low and high (the interval&apos;s ends); fields separated by commas, semicolons or tabs</translation>
    </message>
    <message>
        <source>Убрать измерения</source>
        <translation>Remove measurements</translation>
    </message>
    <message>
        <source>Убрать с графика все наложенные измерения</source>
        <translation>Remove every overlaid measurement from the chart</translation>
    </message>
    <message>
        <source>Измерения для наложения</source>
        <translation>Measurements to overlay</translation>
    </message>
    <message>
        <source>Измерения из %1: точек %2</source>
        <translation>Measurements from %1: %2 points</translation>
    </message>
    <message>
        <source>Измерения из %1: точек %2; для этой оси в файле нет столбца, точки не показаны</source>
        <translation>Measurements from %1: %2 points; the file has no column for this axis, the points are not shown</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл %1</source>
        <translation>Could not read the file %1</translation>
    </message>
    <message>
        <source>%1: в файле нет ни одной точки</source>
        <translation>%1: the file holds no point</translation>
    </message>
    <message>
        <source>%1: в первой строке нет столбца p или ebn0</source>
        <translation>%1: the first line names no column p or ebn0</translation>
    </message>
    <message>
        <source>%1: в первой строке нет столбца share</source>
        <translation>%1: the first line names no column share</translation>
    </message>
    <message>
        <source>%1: границы интервала нужны обе, low и high</source>
        <translation>%1: the interval needs both ends, low and high</translation>
    </message>
    <message>
        <source>%1, строка %2: число полей не то, что в первой строке (десятичная запятая при разделителе запятой?)</source>
        <translation>%1, line %2: not as many fields as the first line has (a decimal comma where commas separate fields?)</translation>
    </message>
    <message>
        <source>%1, строка %2: в столбце %3 не число</source>
        <translation>%1, line %2: no number in the column %3</translation>
    </message>
    <message>
        <source>%1, строка %2: %3 вне допустимого: p в (0; 1], доли в [0; 1], low &lt;= share &lt;= high</source>
        <translation>%1, line %2: %3 out of range: p in (0; 1], shares in [0; 1], low &lt;= share &lt;= high</translation>
    </message>
    <message>
        <source>%1: %2 = %3; доля = %4</source>
        <translation>%1: %2 = %3; share = %4</translation>
    </message>
    <message>
        <source>Стратифицированный прогон</source>
        <translation>Stratified run</translation>
    </message>
    <message>
        <source>Режимы 4 и 7: кадры с ровно u искаженными байтами для каждого u, доли взвешены точным распределением u - так видны и очень редкие исходы. Счетчики показывают оценку доли кадров ± стандартная ошибка</source>
        <translation>Modes 4 and 7: frames with exactly u distorted bytes for every u, the shares weighted by the exact distribution of u, so that even very rare outcomes show. The counters show the estimated share of the frames ± its standard error</translation>
    </message>
    <message>
        <source>Стратифицированный прогон: оценка доли кадров ± стандартная ошибка; ≤ - верхняя граница (95%), если ни один кадр не показал исход</source>
        <translation>Stratified run: the estimated share of the frames ± its standard error; ≤ is the upper bound (95%) where no frame showed the outcome</translation>
    </message>
    <message>
        <source>Отклонение оценки доли от ожидаемой доли в стандартных ошибках оценки</source>
        <translation>The estimated share&apos;s deviation from the expected share in the estimate&apos;s standard errors</translation>
    </message>
    <message>
        <source>p по Eb/N0, дБ:</source>
        <translation>p from Eb/N0, dB:</translation>
    </message>
    <message>
        <source>Режимы 4 и 6: p = Q(√(2 R Eb/N0)), R = (n - 2t)/n (BPSK, АБГШ, жесткие решения) вместо вероятности искажения бита, введенной выше</source>
        <translation>Modes 4 and 6: p = Q(√(2 R Eb/N0)), R = (n - 2t)/n (BPSK, AWGN, hard decisions) in place of the bit error probability typed above</translation>
    </message>
    <message>
        <source>Eb/N0 в дБ, например 6,5</source>
        <translation>Eb/N0 in dB, for example 6.5</translation>
    </message>
    <message>
        <source>Eb/N0 должно быть числом (дБ)</source>
        <translation>Eb/N0 must be a number (dB)</translation>
    </message>
    <message>
        <source>Сохранить результаты…</source>
        <translation>Save results…</translation>
    </message>
    <message>
        <source>Сохранение результатов испытаний</source>
        <translation>Saving the trial results</translation>
    </message>
    <message>
        <source>Первый корень порождающего многочлена (b):</source>
        <translation>First root of the generator polynomial (b):</translation>
    </message>
    <message>
        <source>Режим искажений:</source>
        <translation>Distortion mode:</translation>
    </message>
    <message>
        <source>Вероятность искажения бита (p):</source>
        <translation>Bit error probability (p):</translation>
    </message>
    <message>
        <source>Количество стираемых байтов (f):</source>
        <translation>Number of erased bytes (f):</translation>
    </message>
    <message>
        <source>Вероятность стирания байта (pe):</source>
        <translation>Byte erasure probability (pe):</translation>
    </message>
    <message>
        <source>Стратифицированный прогон:</source>
        <translation>Stratified run:</translation>
    </message>
    <message>
        <source>Зерно испытаний:</source>
        <translation>Trial seed:</translation>
    </message>
    <message>
        <source>Испытания остановлены:</source>
        <translation>Trials stopped:</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Кадры из файла, декодированные кодом %1</source>
        <translation>Frames from the file, decoded with the code %1</translation>
    </message>
    <message>
        <source>Статус декодера</source>
        <translation>Decoder status</translation>
    </message>
    <message>
        <source>Ошибки</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>Стирания</source>
        <translation>Erasures</translation>
    </message>
    <message>
        <source>Кадр</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Кадров: %1, восстановлено: %2, не восстановлено: %3</source>
        <translation>Frames: %1, recovered: %2, not recovered: %3</translation>
    </message>
    <message>
        <source>Взять кадр</source>
        <translation>Take frame</translation>
    </message>
    <message>
        <source>Передать выбранный кадр в главное окно (или двойной щелчок по строке)</source>
        <translation>Pass the selected frame to the main window (or double-click its row)</translation>
    </message>
    <message>
        <source>Предыдущий</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Следующий</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Какой это код?</source>
        <translation>Which code is this?</translation>
    </message>
    <message>
        <source>Кадров: %1, размер кадра: %2. Подходящих кодов: %3</source>
        <translation>Frames: %1, frame size: %2. Matching codes: %3</translation>
    </message>
    <message>
        <source>Ни один код не подходит: кадр не является кодовым словом ни одного кода Рида-Соломона над GF(2^8)</source>
        <translation>No code fits: the frame is not a codeword of any Reed-Solomon code over GF(2^8)</translation>
    </message>
    <message>
        <source>Ни один код не подходит: кадры разной длины</source>
        <translation>No code fits: the frames differ in length</translation>
    </message>
    <message>
        <source>Полином поля</source>
        <translation>Field polynomial</translation>
    </message>
    <message>
        <source>Шаг корней s</source>
        <translation>Root step s</translation>
    </message>
    <message>
        <source>Первый корень b</source>
        <translation>First root b</translation>
    </message>
    <message>
        <source>Базис</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Исправлено ошибок</source>
        <translation>Errors corrected</translation>
    </message>
    <message>
        <source>полиномиальный</source>
        <translation>polynomial</translation>
    </message>
    <message>
        <source>дуальный</source>
        <translation>dual</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Установить выбранный код в главном окне (или двойной щелчок по строке)</source>
        <translation>Set the selected code in the main window (or double-click its row)</translation>
    </message>
    <message>
        <source>Полином поля:</source>
        <translation>Field polynomial:</translation>
    </message>
    <message>
        <source>Выберите примитивный полином, по модулю которого вычисляется поле GF(2^8)</source>
        <translation>Choose the primitive polynomial the field GF(2^8) is computed modulo</translation>
    </message>
    <message>
        <source>Модель зависит только от n, t и канала, но не от полинома поля, шага корней и базиса кода.</source>
        <translation>The model depends only on n, t and the channel, not on the code&apos;s field polynomial, root step or basis.</translation>
    </message>
    <message>
        <source>Декодер: Размер кадра не совпадает с длиной блока кода.</source>
        <translation>Decoder: The frame size does not match the code&apos;s block length.</translation>
    </message>
    <message>
        <source>Код:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Свой код</source>
        <translation>Custom code</translation>
    </message>
    <message>
        <source>Код стандарта задает n и k: текст заполняет k информационных байтов каждого кодового слова блока, недостающие байты дополняются нулями</source>
        <translation>A standard&apos;s code fixes n and k: the text fills the k information bytes of each codeword of the block, and the missing bytes are filled with zeros</translation>
    </message>
    <message>
        <source>Поле, шаг корней, базис и глубина перемежения своего кода</source>
        <translation>Field, root step, basis and interleaving depth of the custom code</translation>
    </message>
    <message>
        <source>Поле:</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>Примитивный полином поля GF(2^8) для своего кода</source>
        <translation>Primitive polynomial of the field GF(2^8) for the custom code</translation>
    </message>
    <message>
        <source>Шаг s:</source>
        <translation>Step s:</translation>
    </message>
    <message>
        <source>Шаг корней порождающего полинома: корни beta^b, beta^(b+1), ... при beta = alpha^s; s взаимно просто с 255</source>
        <translation>Root step of the generator polynomial: the roots beta^b, beta^(b+1), ... with beta = alpha^s; s is coprime to 255</translation>
    </message>
    <message>
        <source>Дуальный базис</source>
        <translation>Dual basis</translation>
    </message>
    <message>
        <source>Глубина I:</source>
        <translation>Depth I:</translation>
    </message>
    <message>
        <source>Количество кодовых слов в блоке, перемежаемых побайтно</source>
        <translation>Number of codewords in the block, interleaved byte by byte</translation>
    </message>
    <message>
        <source>Текст заполняет %1 информационных байтов каждого из %2 кодовых слов (остаток - нули)</source>
        <translation>The text fills %1 information bytes of each of the %2 codewords (the rest are zeros)</translation>
    </message>
    <message>
        <source>Кодер: Блок из %1 байтов не помещается в среду искажения (не более 4080 байтов)</source>
        <translation>Encoder: A block of %1 bytes does not fit into the distortion medium (4080 bytes at most)</translation>
    </message>
    <message>
        <source>Кодовое слово:</source>
        <translation>Codeword:</translation>
    </message>
    <message>
        <source>Кодовое слово блока, которое показывают окна порождающего полинома и декодера</source>
        <translation>The codeword of the block that the generator polynomial and decoder windows show</translation>
    </message>
    <message>
        <source>, дуальный базис</source>
        <translation>, dual basis</translation>
    </message>
    <message>
        <source>Значения в полиномиальном базисе поля 0x%1</source>
        <translation>Values in the polynomial basis of the field 0x%1</translation>
    </message>
    <message>
        <source>Значения в полиномиальном базисе поля 0x%1; кадр в среде - в дуальном базисе</source>
        <translation>Values in the polynomial basis of the field 0x%1; the frame in the medium is in the dual basis</translation>
    </message>
    <message>
        <source>; кодовое слово %1 из %2</source>
        <translation>; codeword %1 of %2</translation>
    </message>
    <message>
        <source>Вставка: символ %1: %2. Кадр не изменен.</source>
        <translation>Paste: character %1: %2. The frame is unchanged.</translation>
    </message>
    <message>
        <source>Вставка: %1. Кадр не изменен.</source>
        <translation>Paste: %1. The frame is unchanged.</translation>
    </message>
    <message>
        <source>Вставка: Сначала закодируйте кадр выбранным кодом.</source>
        <translation>Paste: Encode a frame with the chosen code first.</translation>
    </message>
    <message>
        <source>Какой это код: Сначала закодируйте или загрузите кадр.</source>
        <translation>Which code: Encode or load a frame first.</translation>
    </message>
    <message>
        <source>Загрузить кадры...</source>
        <translation>Load frames...</translation>
    </message>
    <message>
        <source>Сохранить кадр...</source>
        <translation>Save frame...</translation>
    </message>
    <message>
        <source>Загрузить кадры</source>
        <translation>Load frames</translation>
    </message>
    <message>
        <source>Сохранить кадр</source>
        <translation>Save frame</translation>
    </message>
    <message>
        <source>Кадры в шестнадцатеричном виде (*.txt *.hex);;Двоичные кадры (*.bin);;Все файлы (*)</source>
        <translation>Frames in hex (*.txt *.hex);;Binary frames (*.bin);;All files (*)</translation>
    </message>
    <message>
        <source>Файл %1 не удалось прочитать.</source>
        <translation>The file %1 could not be read.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось записать.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Загрузка: строка %1, символ %2: %3</source>
        <translation>Load: line %1, character %2: %3</translation>
    </message>
    <message>
        <source>Загрузка: строка %1: %2</source>
        <translation>Load: line %1: %2</translation>
    </message>
    <message>
        <source>Загружено кадров: %1 из файла %2</source>
        <translation>Frames loaded: %1 from the file %2</translation>
    </message>
    <message>
        <source>Кадр сохранен в файл %1</source>
        <translation>Frame saved to the file %1</translation>
    </message>
    <message>
        <source>Вставка: символ %1: %2. Информационный блок не изменен.</source>
        <translation>Paste: character %1: %2. The information block is unchanged.</translation>
    </message>
    <message>
        <source>В строке %1 байт(ов), а информационный блок вмещает не более %2</source>
        <translation>The line has %1 bytes, and the information block holds at most %2</translation>
    </message>
    <message>
        <source>с шумом, мягкие решения</source>
        <translation>noisy, soft decisions</translation>
    </message>
    <message>
        <source>Декодер:</source>
        <translation>Decoder:</translation>
    </message>
    <message>
        <source>Декодер мягких решений: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, osd:ORDER. Линия ошибки кадра - точная P (T &gt; t) жесткого декодера, точки - испытания выбранного декодера; остальные кривые показывают только точки</source>
        <translation>Soft decoder: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, osd:ORDER. The frame error line is the hard decoder&apos;s exact P (T &gt; t), its points the trials of the chosen decoder; the other curves show points only</translation>
    </message>
    <message>
        <source>, мягкие: %1</source>
        <translation>, soft: %1</translation>
    </message>
    <message>
        <source>Ошибка кадра (линия - жесткий декодер, P (T &gt; t))</source>
        <translation>Frame error (line: hard decoder, P (T &gt; t))</translation>
    </message>
    <message>
        <source>, BPSK на канале с АБГШ, мягкие решения, декодер %1</source>
        <translation>, BPSK over AWGN, soft decisions, decoder %1</translation>
    </message>
    <message>
        <source>Статистические испытания на канале с шумом, мягкие решения:</source>
        <translation>Statistical trials on the noisy channel, soft decisions:</translation>
    </message>
    <message>
        <source>Предел BPSK (емкость)</source>
        <translation>BPSK capacity limit</translation>
    </message>
    <message>
        <source>Граница сферической упаковки (1959)</source>
        <translation>Sphere-packing bound (1959)</translation>
    </message>
    <message>
        <source>Нормальная аппроксимация</source>
        <translation>Normal approximation</translation>
    </message>
    <message>
        <source>Пределы канала</source>
        <translation>Channel limits</translation>
    </message>
    <message>
        <source>На оси Eb/N0 показать для кода каждого набора с мягкими решениями предел BPSK (емкость канала), границу сферической упаковки Шеннона (1959) и нормальную аппроксимацию</source>
        <translation>On the Eb/N0 axis, show for the code of every soft-decision set the BPSK capacity limit, Shannon&apos;s sphere-packing bound (1959) and the normal approximation</translation>
    </message>
    <message>
        <source>Eb/N0, дБ (BPSK, АБГШ)</source>
        <translation>Eb/N0, dB (BPSK, AWGN)</translation>
    </message>
    <message>
        <source>Сохранено: %1, %2 и %3</source>
        <translation>Saved: %1, %2 and %3</translation>
    </message>
    <message>
        <source>8 - канал с шумом, мягкие решения</source>
        <translation>8 - noisy channel, soft decisions</translation>
    </message>
    <message>
        <source>Декодер мягких решений: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, osd:ORDER. Eb/N0 в дБ - в поле Eb/N0 ниже</source>
        <translation>Soft decoder: hard, threshold:auto, gmd, chase:ETA, gmd-chase:ETA, random:T, osd:ORDER. Eb/N0 in dB goes in the Eb/N0 field below</translation>
    </message>
    <message>
        <source>Декодирований на кадр:</source>
        <translation>Decodings per frame:</translation>
    </message>
    <message>
        <source>Передать через канал с шумом</source>
        <translation>Send over the noisy channel</translation>
    </message>
    <message>
        <source>Передать закодированный кадр через канал BPSK с белым гауссовским шумом при заданном Eb/N0: в среду попадают жесткие решения, а декодер знает надежность каждого байта</source>
        <translation>Send the encoded frame over a BPSK channel with white Gaussian noise at the given Eb/N0: the hard decisions enter the medium, and the decoder knows how reliable each byte is</translation>
    </message>
    <message>
        <source>Канал с шумом передает только одно кодовое слово в полиномиальном базисе поля 0x11D с шагом корней 1, без перемежения и без невыпускаемых контрольных байтов</source>
        <translation>The noisy channel carries only a single codeword in the polynomial basis of the field 0x11D with root step 1, without interleaving and without unsent check bytes</translation>
    </message>
    <message>
        <source>Отношение энергии бита информации к спектральной плотности шума, дБ</source>
        <translation>The ratio of the energy per information bit to the noise spectral density, dB</translation>
    </message>
    <message>
        <source>Канал с шумом: Eb/N0 = %1 дБ, вероятность ошибки бита %2, искажено байтов: %3</source>
        <translation>Noisy channel: Eb/N0 = %1 dB, bit error probability %2, bytes distorted: %3</translation>
    </message>
    <message>
        <source>Надежность байта (наименьший |L| его битов): %1</source>
        <translation>Byte reliability (the smallest |L| of its bits): %1</translation>
    </message>
    <message>
        <source>Мягкий декодер:</source>
        <translation>Soft decoder:</translation>
    </message>
    <message>
        <source>Декодер, которым принимается кадр из канала с шумом; кадр без мягких значений декодируется как обычно</source>
        <translation>The decoder that takes a frame from the noisy channel; a frame without soft values is decoded as usual</translation>
    </message>
    <message>
        <source>Жесткое решение</source>
        <translation>Hard decision</translation>
    </message>
    <message>
        <source>Порог стирания</source>
        <translation>Erasure threshold</translation>
    </message>
    <message>
        <source>Случайные стирания</source>
        <translation>Random erasures</translation>
    </message>
    <message>
        <source>Параметр:</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>η для Chase-η и GMD×Chase (от 0 до 10), порог θ или auto для порога стирания, число декодирований T для случайных стираний, порядок для OSD</source>
        <translation>η for Chase-η and GMD×Chase (0 to 10), the threshold θ or auto for the erasure threshold, the number of decodings T for random erasures, the order for OSD</translation>
    </message>
    <message>
        <source>Мягкий декодер: недопустимый параметр %1</source>
        <translation>Soft decoder: the parameter %1 is not valid</translation>
    </message>
    <message>
        <source>Кандидаты...</source>
        <translation>Candidates...</translation>
    </message>
    <message>
        <source>Кандидаты последнего мягкого декодирования</source>
        <translation>The candidates of the last soft decoding</translation>
    </message>
    <message>
        <source>Кандидаты мягкого декодера %1</source>
        <translation>Candidates of the soft decoder %1</translation>
    </message>
    <message>
        <source>Тестовый вектор или стирания</source>
        <translation>Test vector or erasures</translation>
    </message>
    <message>
        <source>жесткие решения</source>
        <translation>hard decisions</translation>
    </message>
    <message>
        <source>Кодовое слово</source>
        <translation>Codeword</translation>
    </message>
    <message>
        <source>Метрика</source>
        <translation>Metric</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Choice</translation>
    </message>
    <message>
        <source>выбран: наименьшая метрика</source>
        <translation>chosen: the smallest metric</translation>
    </message>
    <message>
        <source>выбран: выполнено достаточное условие</source>
        <translation>chosen: the sufficient condition held</translation>
    </message>
    <message>
        <source>Кандидатов: %1, кодовых слов среди них: %2, декодирований: %3</source>
        <translation>Candidates: %1, codewords among them: %2, decodings: %3</translation>
    </message>
    <message>
        <source>Ни один кандидат не дал кодового слова: декодер отказал</source>
        <translation>No candidate gave a codeword: the decoder failed</translation>
    </message>
    <message>
        <source>Открыть в окнах декодера</source>
        <translation>Open in the decoder windows</translation>
    </message>
    <message>
        <source>Принять в среду слово, из которого декодирован кандидат (жесткие решения, у тестового вектора Chase с его заменами), с его стираниями и декодировать, чтобы окна декодера показали это декодирование (или двойной щелчок по строке)</source>
        <translation>Take the word the candidate was decoded from (the hard decisions, with a Chase test vector&apos;s changes) into the medium with its erasures and decode it, so that the decoder windows show that decoding (or double-click the row)</translation>
    </message>
    <message>
        <source>Мягкий декодер %1: метрика %2, декодирований: %3</source>
        <translation>Soft decoder %1: metric %2, decodings: %3</translation>
    </message>
    <message>
        <source>Мягкий декодер %1: отказ, декодирований: %2</source>
        <translation>Soft decoder %1: failed, decodings: %2</translation>
    </message>
    <message>
        <source>Ход декодирования</source>
        <translation>Decoding steps</translation>
    </message>
    <message>
        <source>Шаги, которые привели декодер к результату: Берлекэмп - Мэсси, Евклид, поиск корней, Форни и итог</source>
        <translation>The steps that led the decoder to its result: Berlekamp-Massey, Euclid, the root search, Forney and the verdict</translation>
    </message>
    <message>
        <source>Берлекэмп - Мэсси</source>
        <translation>Berlekamp-Massey</translation>
    </message>
    <message>
        <source>Евклид</source>
        <translation>Euclid</translation>
    </message>
    <message>
        <source>Поиск корней</source>
        <translation>Root search</translation>
    </message>
    <message>
        <source>Форни</source>
        <translation>Forney</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Кадр: n = %1, 2t = %2, b = %3, стертых байтов: %4</source>
        <translation>Frame: n = %1, 2t = %2, b = %3, erased bytes: %4</translation>
    </message>
    <message>
        <source>Синдромы S1...S%1: %2</source>
        <translation>Syndromes S1...S%1: %2</translation>
    </message>
    <message>
        <source>Локатор стираний Γ(x) = %1</source>
        <translation>Erasure locator Γ(x) = %1</translation>
    </message>
    <message>
        <source>Модифицированные синдромы T1...T%1: %2 (итерации читают T%3...T%1)</source>
        <translation>Modified syndromes T1...T%1: %2 (the iterations read T%3...T%1)</translation>
    </message>
    <message>
        <source>Итераций нет</source>
        <translation>No iterations</translation>
    </message>
    <message>
        <source>L до</source>
        <translation>L before</translation>
    </message>
    <message>
        <source>L после</source>
        <translation>L after</translation>
    </message>
    <message>
        <source>L изменилась</source>
        <translation>L changed</translation>
    </message>
    <message>
        <source>Частное q(x)</source>
        <translation>Quotient q(x)</translation>
    </message>
    <message>
        <source>Остаток r(x)</source>
        <translation>Remainder r(x)</translation>
    </message>
    <message>
        <source>Вспомогательный u(x)</source>
        <translation>Auxiliary u(x)</translation>
    </message>
    <message>
        <source>Локатор Евклида равен локатору Берлекэмпа - Мэсси с точностью до множителя: u(x) = c·Λ(x), c = %1</source>
        <translation>Euclid&apos;s locator equals the Berlekamp-Massey locator up to a factor: u(x) = c·Λ(x), c = %1</translation>
    </message>
    <message>
        <source>Локатор Евклида и локатор Берлекэмпа - Мэсси различаются</source>
        <translation>Euclid&apos;s locator and the Berlekamp-Massey locator differ</translation>
    </message>
    <message>
        <source>Байт кадра</source>
        <translation>Frame byte</translation>
    </message>
    <message>
        <source>Корень</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Стерт</source>
        <translation>Erased</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Байт до</source>
        <translation>Byte before</translation>
    </message>
    <message>
        <source>Байт после</source>
        <translation>Byte after</translation>
    </message>
    <message>
        <source>%2 (статус %1)</source>
        <translation>%2 (status %1)</translation>
    </message>
    <message>
        <source>Переданный кадр неизвестен (кадр в среде не закодирован в этом окне): совпадает ли найденное кодовое слово с переданным, сказать нельзя</source>
        <translation>The sent frame is unknown (the frame in the medium was not encoded in this window): whether the codeword found is the sent one cannot be told</translation>
    </message>
    <message>
        <source>Сохранить CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>Сохранение таблицы хода декодирования</source>
        <translation>Save a table of the decoding steps</translation>
    </message>
    <message>
        <source>Кадр исправлен: исправлено ошибок — %1, стираний — %2.</source>
        <translation>Corrected: %1 errors and %2 erasures.</translation>
    </message>
    <message>
        <source>Все синдромы равны нулю: принятый кадр является кодовым словом и остаётся без изменений.</source>
        <translation>Every syndrome is zero: the frame received is a codeword and stays as it is.</translation>
    </message>
    <message>
        <source>Все синдромы равны нулю: принятый кадр является кодовым словом и остаётся без изменений; стёртые байты (%1) приняты такими, какими пришли.</source>
        <translation>Every syndrome is zero: the frame received is a codeword and stays as it is; the erased bytes (%1) are taken as they came.</translation>
    </message>
    <message>
        <source>Длина регистра L = %1 больше (2t - f) / 2 = %2 — наибольшего числа ошибок, которое позволяет исправить оставшаяся избыточность: ошибок произошло больше, чем исправляет код.</source>
        <translation>The register length L = %1 exceeds (2t - f) / 2 = %2, the most errors the remaining redundancy corrects: more errors happened than the code corrects.</translation>
    </message>
    <message>
        <source>Степень полинома локаторов (%1) меньше длины регистра L = %2: такой полином не указывает положения ошибок, ошибок произошло больше, чем исправляет код.</source>
        <translation>The locator&apos;s degree (%1) falls short of the register length L = %2: the locator does not point at the errors, more errors happened than the code corrects.</translation>
    </message>
    <message>
        <source>Полином локаторов имеет степень %1, но в поле нашлось лишь %2 его различных корней: положения ошибок определить нельзя.</source>
        <translation>The locator has degree %1 but only %2 distinct roots in the field: the errors cannot be located.</translation>
    </message>
    <message>
        <source>Полином локаторов имеет степень %1, но в поле нашлось лишь %2 его различных корней вне стёртых позиций: положения ошибок определить нельзя.</source>
        <translation>The locator has degree %1 but only %2 distinct roots in the field outside the erased positions: the errors cannot be located.</translation>
    </message>
    <message>
        <source>Полином локаторов имеет корень в позиции %1, за пределами укороченного кадра: ошибка вне кадра невозможна, значит, ошибок больше, чем исправляет код.</source>
        <translation>The locator has a root at position %1, outside the shortened frame: no error can lie there, so more errors happened than the code corrects.</translation>
    </message>
    <message>
        <source>Исправленный кадр не прошёл проверку: его синдром S%1 не равен нулю, то есть он не является кодовым словом, и исправление отвергнуто.</source>
        <translation>The corrected frame fails the check: its syndrome S%1 is not zero, so it is no codeword and the correction is rejected.</translation>
    </message>
    <message>
        <source>Однако это не переданный кадр: декодер пришёл к другому кодовому слову, которое отличается от переданного в %1 байтах.</source>
        <translation>But it is not the frame sent: the decoder reached another codeword, %1 bytes away from the one sent.</translation>
    </message>
    <message>
        <source>Это переданный кадр.</source>
        <translation>It is the frame sent.</translation>
    </message>
</context>
</TS>
