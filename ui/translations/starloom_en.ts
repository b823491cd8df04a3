<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ExportFormat</name>
    <message>
        <source>FITS 画像、生のカウント</source>
        <translation>FITS image, raw counts</translation>
    </message>
    <message>
        <source>PNG 画像、表示どおり</source>
        <translation>PNG image, as shown</translation>
    </message>
</context>
<context>
    <name>RegionFields</name>
    <message>
        <source>範囲:</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>&amp;X</source>
        <translation>&amp;X</translation>
    </message>
    <message>
        <source>&amp;Y</source>
        <translation>&amp;Y</translation>
    </message>
    <message>
        <source>幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <source>高さ(&amp;E)</source>
        <translation>H&amp;eight</translation>
    </message>
</context>
<context>
    <name>TAbout</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>A CCD camera for the classroom</source>
        <translation>A CCD camera for the classroom</translation>
    </message>
    <message>
        <source>Photo: Dylan O&apos;Donnell</source>
        <translation>Photo: Dylan O&apos;Donnell</translation>
    </message>
    <message>
        <source>IC 434, public domain</source>
        <translation>IC 434, public domain</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TMainPanel</name>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ダーク処理</source>
        <translation>Subtract
dark</translation>
    </message>
    <message>
        <source>空の明るさ</source>
        <translation>Sky brightness</translation>
    </message>
    <message>
        <source>等級</source>
        <translation>mag</translation>
    </message>
    <message>
        <source>CCD温度</source>
        <translation>CCD temp.</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <source>露出</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>ピクセル情報</source>
        <translation>Pixel info</translation>
    </message>
    <message>
        <source>X =</source>
        <translation>X =</translation>
    </message>
    <message>
        <source>Y =</source>
        <translation>Y =</translation>
    </message>
    <message>
        <source>I =</source>
        <translation>I =</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>バージョン(&amp;V)</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>画像を保存(&amp;S)...</source>
        <translation>&amp;Save image...</translation>
    </message>
    <message>
        <source>カメラ(&amp;C)</source>
        <translation>&amp;Camera</translation>
    </message>
    <message>
        <source>シャッターを閉じて撮影(&amp;D)</source>
        <translation>&amp;Dark frame, shutter closed</translation>
    </message>
    <message>
        <source>ダークフレームを保存(&amp;D)...</source>
        <translation>Save &amp;dark frame...</translation>
    </message>
    <message>
        <source>バイアスフレームを保存(&amp;B)...</source>
        <translation>Save &amp;bias frame...</translation>
    </message>
    <message>
        <source>統計(&amp;S)...</source>
        <translation>&amp;Statistics...</translation>
    </message>
    <message>
        <source>名前の終わりは次のどれかにしてください:
%1</source>
        <translation>End the name with one of these:
%1</translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>ダークフレームを保存</source>
        <translation>Save dark frame</translation>
    </message>
    <message>
        <source>バイアスフレームを保存</source>
        <translation>Save bias frame</translation>
    </message>
    <message>
        <source>画像を保存できませんでした: %1</source>
        <translation>The image could not be saved: %1</translation>
    </message>
    <message>
        <source>FIFO や装置には保存できません (読む側を待って画面が止まるため)。普通のファイルを選んでください。</source>
        <translation>A FIFO or a device cannot be saved to (the window would stop while it waits for the reader). Choose an ordinary file.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。</source>
        <translation>The image could not be saved.</translation>
    </message>
</context>
<context>
    <name>TStatistics</name>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>範囲を選ぶには、画像の上を左ボタンでドラッグします。クリックか Esc キーで選択を解除します。</source>
        <translation>To choose a region, drag with the left button over the picture. A click or the Esc key clears it.</translation>
    </message>
    <message>
        <source>画像全体</source>
        <translation>Whole frame</translation>
    </message>
    <message>
        <source>選択範囲</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>画素数</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>標準偏差 (N−1)</source>
        <translation>Std. dev. (N−1)</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>中央値</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>カウント</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>まだ画像がありません。スタートを押すと、その画像の統計がここに出ます。</source>
        <translation>No frame yet. Press Start, and the statistics of its frame appear here.</translation>
    </message>
    <message>
        <source>選択範囲: 左上 X = %1, Y = %2、幅 %3 × 高さ %4 画素。</source>
        <translation>Region: top left X = %1, Y = %2, %3 × %4 pixels.</translation>
    </message>
    <message>
        <source>範囲は選ばれていません。</source>
        <translation>No region chosen.</translation>
    </message>
    <message>
        <source>黒 (階調 0) は %1 カウント、白 (階調 255) は %2 カウントから。</source>
        <translation>Black (level 0) at %1 counts, white (level 255) from %2 counts.</translation>
    </message>
    <message>
        <source>生のカウントの分布 (右端より明るい画素: %1)</source>
        <translation>Raw counts (%1 pixels beyond the right end)</translation>
    </message>
    <message>
        <source>生のカウントの分布</source>
        <translation>Distribution of the raw counts</translation>
    </message>
    <message>
        <source>メモリが足りないため、新しい画像の統計を出せませんでした。ここに出ているのは前の画像の統計です。</source>
        <translation>Not enough memory for the statistics of the new frame. The statistics shown are those of the previous frame.</translation>
    </message>
    <message>
        <source>メモリが足りないため、統計を出せません。</source>
        <translation>Not enough memory to show the statistics.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>黒 = %1</source>
        <translation>Black = %1</translation>
    </message>
    <message>
        <source>白 = %1</source>
        <translation>White = %1</translation>
    </message>
</context>
<context>
    <name>Tmanual</name>
    <message>
        <source>Starloom manual</source>
        <translation>Starloom manual</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>空の明るさ</source>
        <translation>Sky brightness</translation>
    </message>
    <message>
        <source>肉眼で見える一番くらい星の等級数</source>
        <translation>Magnitude of the faintest star seen by the naked eye</translation>
    </message>
    <message>
        <source>CCD温度</source>
        <translation>CCD temp.</translation>
    </message>
    <message>
        <source>CCDチップの温度</source>
        <translation>Temperature of the CCD chip</translation>
    </message>
    <message>
        <source>露出時間</source>
        <translation>Exposure time</translation>
    </message>
    <message>
        <source>露出する時間</source>
        <translation>How long the exposure lasts</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>X,Y</source>
        <translation>X,Y</translation>
    </message>
    <message>
        <source>マウスのポインタがある画面内の座標</source>
        <translation>Position of the mouse pointer in the picture</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>強度</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>ボタン</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ダーク処理</source>
        <translation>Subtract dark</translation>
    </message>
    <message>
        <source>シミュレーション開始</source>
        <translation>Starts the simulation</translation>
    </message>
    <message>
        <source>ダークノイズを引き算する</source>
        <translation>Subtracts the dark noise</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
