<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>StarloomApplication</name>
    <message>
        <source>Unknown exception</source>
        <translation>Unknown exception</translation>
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
        <translation>Dark frame</translation>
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
        <translation>Dark frame</translation>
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
