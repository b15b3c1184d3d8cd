<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CUdpAudioPlot</name>
    <message>
        <source>Delay of each echoed packet (dots); lost packets (triangles)</source>
        <translation>每个回送包的延迟（圆点）；丢失的包（三角）</translation>
    </message>
    <message>
        <source>echoed</source>
        <translation>回送</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>丢失</translation>
    </message>
    <message>
        <source>sent at (s)</source>
        <translation>发送时间（秒）</translation>
    </message>
    <message>
        <source>delay (ms)</source>
        <translation>延迟（毫秒）</translation>
    </message>
    <message>
        <source>Each second</source>
        <translation>每秒</translation>
    </message>
    <message>
        <source>loss (%)</source>
        <translation>丢包率（%）</translation>
    </message>
    <message>
        <source>SNR (dB)</source>
        <translation>信噪比（dB）</translation>
    </message>
    <message>
        <source>second</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>UDP audio test</source>
        <translation>UDP 音频测试</translation>
    </message>
</context>
<context>
    <name>CUdpAudioReportWnd</name>
    <message>
        <source>Udp Audio Report</source>
        <translation>UDP 音频报告</translation>
    </message>
    <message>
        <source>Waiting for the first figures...</source>
        <translation>正在等待第一批数据...</translation>
    </message>
    <message>
        <source>The chart cannot be shown: %1</source>
        <translation>无法显示图表：%1</translation>
    </message>
</context>
</TS>
